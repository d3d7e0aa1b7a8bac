#include "QexPLMUloCollectionsAdapters.h"

void QexPLMUloCollectionsAdapters::QexLISTVQexStringToQexUloArrayQexString(const QexListValQexString& list,
                                                                           QexUloArray<QexString>& array) {
    for (int i = 1; i <= list.Size(); ++i)
        array.Append(list[i]);
}
