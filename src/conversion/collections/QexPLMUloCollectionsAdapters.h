#pragma once
// Copies between the older collection classes and the collections library.
#include <havrel/HavrelApi.h>
#include <qex/QexListPtr.h>
#include <qex/QexListVal.h>
#include <qex/QexString.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloSet.h>

class QexPLMType;

class HAVREL_API QexPLMUloCollectionsAdapters {
public:
    QexPLMUloCollectionsAdapters() = delete;
    // Appends every string of the list, in order; the array is not emptied first.
    static void QexLISTVQexStringToQexUloArrayQexString(const QexListValQexString& list,
                                                        QexUloArray<QexString>& array);
    // Appends every type of the set, in the set's order, with one reference each for the caller; the list
    // is not emptied first.
    static void QexPLMTypeSetToQexLISTPQexPLMType(const QexUloSet<QexPLMType*>& set,
                                                  QexListPtrQexPLMType& list);
};
