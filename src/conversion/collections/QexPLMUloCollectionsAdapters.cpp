/*
 * Copies the elements of one container, in order, onto the end of another and leaves the source as
 * it was.
 */
#include "QexPLMUloCollectionsAdapters.h"

#include <havrel/QexPLMType.h>

void QexPLMUloCollectionsAdapters::QexLISTVQexStringToQexUloArrayQexString(const QexListValQexString& list,
                                                                           QexUloArray<QexString>& array) {
    for (int i = 1; i <= list.Size(); ++i)
        array.Append(list[i]);
}

void QexPLMUloCollectionsAdapters::QexPLMTypeSetToQexLISTPQexPLMType(const QexUloSet<QexPLMType*>& set,
                                                                     QexListPtrQexPLMType& list) {
    for (QexPLMType* type : set) {
        // A null entry takes no reference but is still appended, so no element is lost.
        if (type)
            type->AddRef();
        list.Append(type);
    }
}
