#pragma once
// The runtime's meta-object builders and its one global guard. Meta objects are built once, under the
// guard, and live for the process; a builder returns null only when memory runs out.
#include <cstddef>
#include <mutex>

#include <qex/QexMetaClass.h>

namespace kbz::internal {

// Re-entrant: a derived interface builds its base's meta object while holding it.
std::recursive_mutex& om_guard_mutex();

// Scoped lock on the global guard.
class om_guard {
public:
    om_guard() : _lock(om_guard_mutex()) {}

private:
    std::lock_guard<std::recursive_mutex> _lock;
};

QexMetaClass* fct_InitMetaObjectItf(const GUID& iid, const QexMetaClass* baseMeta, const char* className,
                                    const char* framework);
void fct_InitMetaObjectItfEpilog(QexMetaClass* meta, const char* framework, const GUID& iid);

// Implementation classes; the same name always gives the same meta object.
QexMetaClass* fct_RetrieveMetaObject(const char* className, ENUMTypeOfClass kind,
                                     const QexMetaClass* baseMeta, const char* lateType,
                                     const char* framework, std::size_t instanceSize);

// The forwarding class of a TIE binding, named TIE + interface + implementation.
QexMetaClass* Tie_InitMetaObject(const GUID& iid, const char* interfaceName,
                                 const QexMetaClass* interfaceMeta, const QexMetaClass* implementationMeta,
                                 ENUMTypeOfClass kind);

// How many meta objects were built (for tests: "built once").
std::size_t MetaObjectBuildCount();

} // namespace kbz::internal
