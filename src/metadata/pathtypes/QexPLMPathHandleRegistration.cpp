// The handles of path types and path attributes are how the rest of the client reaches these
// objects: the hooks are in place as soon as the library is loaded.
#include <havrel/QexPLMPathAttrInt.h>
#include <havrel/QexPLMPathTypeInt.h>
#include <qex/QexPLMPathHandleHooks.h>

namespace {

const bool kInstalled = [] {
    QexPLMPathHandleHooks hooks;
    hooks.FromPathType = [](HQMIDicPathType* p) -> QexUloSharable* { return new QexPLMPathTypeInt(p); };
    hooks.FromSubRelationship = [](HQMIDicSubRelationship* s) -> QexUloSharable* {
        return new QexPLMPathTypeInt(s);
    };
    hooks.FromSimple = [](HQMIDicSimple* s) -> QexUloSharable* { return new QexPLMPathAttrInt(s); };
    hooks.PathTypeId = [](const QexUloSharable* o) -> const QexUloKeyString& {
        return static_cast<const QexPLMPathTypeInt*>(o)->GetId();
    };
    hooks.PathAttributeId = [](const QexUloSharable* o) -> const QexUloKeyString& {
        return static_cast<const QexPLMPathAttrInt*>(o)->GetId();
    };
    hooks.PathTypeIsKindOf = [](const QexUloSharable* o, const QexUloKeyString& type) -> unsigned char {
        return const_cast<QexPLMPathTypeInt*>(static_cast<const QexPLMPathTypeInt*>(o))->IsKindOf(type);
    };
    QexPLMInstallPathHandleHooks(hooks);
    return true;
}();

} // namespace
