#pragma once
// A set of unique elements kept in the order of addition, found by the manager's hash.
#include <qex/QexUloInsertionSet.h>

template <class T, class M = QexUloDefaultCollecManager<T>>
class QexUloOrderedSet : public QexUloInsertionSet<T, M, true> {};
