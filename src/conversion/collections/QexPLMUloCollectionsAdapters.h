#pragma once
// Copies between the older collection classes and the collections library.
#include <havrel/HavrelApi.h>
#include <qex/QexListVal.h>
#include <qex/QexString.h>
#include <qex/QexUloArray.h>

class HAVREL_API QexPLMUloCollectionsAdapters {
public:
    QexPLMUloCollectionsAdapters() = delete;
    // Appends every string of the list, in order; the array is not emptied first.
    static void QexLISTVQexStringToQexUloArrayQexString(const QexListValQexString& list,
                                                        QexUloArray<QexString>& array);
};
