#pragma once
// A set of unique elements, hashed by the manager, iterated in insertion order.
#include <qex/QexUloInsertionSet.h>

template <class T, class M = QexUloDefaultCollecManager<T>>
class QexUloSet : public QexUloInsertionSet<T, M, true> {};
