#pragma once
// The hooks through which path-type and path-attribute handles reach the metadata model's objects
// (built over dictionary path types, sub-relationships and simple attributes). The metadata model
// installs them when it loads; without them every handle is the null handle.
class HQMIDicPathType;
class HQMIDicSimple;
class HQMIDicSubRelationship;
class QexUloKeyString;
class QexUloSharable;

struct QexPLMPathHandleHooks {
    // A new object with one reference for the caller, or null.
    QexUloSharable* (*FromPathType)(HQMIDicPathType*) = nullptr;
    QexUloSharable* (*FromSubRelationship)(HQMIDicSubRelationship*) = nullptr;
    QexUloSharable* (*FromSimple)(HQMIDicSimple*) = nullptr;
    // The identifier of a path type or of a path attribute.
    const QexUloKeyString& (*PathTypeId)(const QexUloSharable*) = nullptr;
    const QexUloKeyString& (*PathAttributeId)(const QexUloSharable*) = nullptr;
    // 1 when the path type is of that type or derives from it.
    unsigned char (*PathTypeIsKindOf)(const QexUloSharable*, const QexUloKeyString&) = nullptr;
};

// Installs the hooks and gives back those they replace. Safe from any thread.
QexPLMPathHandleHooks QexPLMInstallPathHandleHooks(const QexPLMPathHandleHooks& hooks);
QexPLMPathHandleHooks QexPLMGetPathHandleHooks();
