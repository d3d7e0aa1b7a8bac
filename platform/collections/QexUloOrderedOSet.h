#pragma once
// A set of unique elements kept in the order of addition, found by the manager's order
// (two elements whose Compare gives 0 are one element).
#include <qex/QexUloInsertionSet.h>

template <class T, class M = QexUloDefaultCollecManager<T>>
class QexUloOrderedOSet : public QexUloInsertionSet<T, M, false> {};
