#pragma once
// The property keys of a stream descriptor, as one process-wide table reached through sd_keys(). Each
// entry also has its place in the table (1-based), the order users of the table refer to.
#include <qex/QexUloKeyString.h>

struct QexPLMStreamDescriptorKeys {
    QexUloKeyString Format;          // 1: format text ("7")
    QexUloKeyString Role;            // 2
    QexUloKeyString LateType;        // 3
    QexUloKeyString PersistencyType; // 4
    QexUloKeyString PersistencyName; // 5
    QexUloKeyString WatermarkStamp;  // 6: text or integer
    QexUloKeyString SynchroStamp;    // 7: text or integer
    QexUloKeyString LargeFile;       // 8: boolean, absent when not stated
    QexUloKeyString Url;             // 9
    QexUloKeyString FileName;        // 10
    QexUloKeyString Size;            // 11: 64-bit integer

    static constexpr int kCount = 11;
    // The key at a place of the table; the empty key outside 1..kCount.
    const QexUloKeyString& Entry(int place) const;
};

// Built once under the thread-safe initialisation of local statics; read-only afterwards.
const QexPLMStreamDescriptorKeys& sd_keys();
