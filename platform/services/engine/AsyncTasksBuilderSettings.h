#pragma once
// Settings of one tasks builder: the duplicate checks it asks of its logical request and its id, given
// by the caller (CompleteAsyncTasksBuilder names the builder by it).
#include <qex/QexUuid.h>

struct AsyncTasksBuilderSettings {
    // Duplicate mode handed to the request: 0 none, 1 within a part, 2 also across the parts.
    bool checkDuplicates = false;
    bool duplicatesAcrossParts = false;
    QexUuid builderId = QexUuid::Null();

    int DuplicateMode() const { return !checkDuplicates ? 0 : (duplicatesAcrossParts ? 2 : 1); }
};
