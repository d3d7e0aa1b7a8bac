#pragma once
// The older raw arrays of numbers, indexed from 1: value lists of their own type, so that an
// operation may take a raw array and a value list as different overloads.
#include <qex/QexListVal.h>

template <class T> class QexRawColl : public QexListVal<T> {
public:
    using QexListVal<T>::QexListVal;
};

using QexRawCollint = QexRawColl<int>;
using QexRawColldouble = QexRawColl<double>;
