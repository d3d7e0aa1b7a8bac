#pragma once
// What the file server needs to serve one stream of one object.
#include <qex/QexString.h>
#include <qex/QexUnicodeString.h>

struct QexVVSFCSUrlData {
    QexString StreamDescriptor; // the marshalled descriptor (QexPLMSDProperties::MarshalSD)
    QexUnicodeString PhysicalId, LogicalId, MajorId;
    QexUnicodeString Type; // package, "/", type name
    QexUnicodeString Repository;
    QexUnicodeString FileName;
};
