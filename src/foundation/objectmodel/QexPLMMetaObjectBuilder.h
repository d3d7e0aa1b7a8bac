#pragma once
// Builds the library's meta objects once per process: the first caller builds under the runtime's
// global guard and publishes the result (release store); every later caller reads it without the
// guard (acquire load). A null answer of the runtime is reported as a failed check and never kept,
// so that a later call tries again. Used by the generated interface code and by the library's
// implementation classes.
#include <atomic>
#include <cstddef>

#include <qex/QexGUID.h>
#include <qex/QexMetaClass.h>

class QexPLMMetaObjectBuilder {
public:
    using MetaGetter = QexMetaClass* (*)();

    // An interface's meta object over its base's (built first, under the same guard).
    static QexMetaClass* Interface(std::atomic<QexMetaClass*>& slot, const GUID& iid, MetaGetter base,
                                   const char* className);
    // An implementation class's meta object (kind 1).
    static QexMetaClass* Implementation(std::atomic<QexMetaClass*>& slot, const char* className,
                                        MetaGetter base, const char* lateType, std::size_t instanceSize);
    // The meta object of a TIE forwarding class (kind 6); builds the implementation's first.
    static QexMetaClass* Tie(std::atomic<QexMetaClass*>& slot, const GUID& iid, const char* interfaceName,
                             MetaGetter interfaceMeta, MetaGetter implementationMeta);

    // The meta object's class name, or the given name when there is no meta object.
    static const char* NameOf(const QexMetaClass* meta, const char* className);
};
