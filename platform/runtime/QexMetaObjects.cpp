#include <qex/QexMetaObjects.h>

#include <deque>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>

namespace kbz::internal {
namespace {

// Every meta object ever built. Reached through a pointer that is never freed, so meta objects stay
// valid during exit processing and static destruction. Guarded by om_guard.
struct MetaStore {
    std::deque<std::unique_ptr<QexMetaClass>> all;
    std::map<std::string, QexMetaClass*> implementations;
    std::map<std::string, QexMetaClass*> ties;
};

MetaStore& Store() {
    static MetaStore* store = new MetaStore;
    return *store;
}

// A new meta object kept for the process, or null when memory runs out (the builders run while
// libraries load, where an exception has nowhere to go).
template <class... Args> QexMetaClass* Keep(Args&&... args) {
    try {
        Store().all.push_back(std::make_unique<QexMetaClass>(std::forward<Args>(args)...));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return Store().all.back().get();
}

} // namespace

std::recursive_mutex& om_guard_mutex() {
    static std::recursive_mutex* guard = new std::recursive_mutex;
    return *guard;
}

QexMetaClass* fct_InitMetaObjectItf(const GUID& iid, const QexMetaClass* baseMeta, const char* className,
                                    const char* framework) {
    om_guard lock;
    return Keep(iid, baseMeta, className ? className : "", framework ? framework : "", TypeOfClass_Interface);
}

void fct_InitMetaObjectItfEpilog(QexMetaClass*, const char*, const GUID&) {
    // Nothing left to complete: the interface meta object is whole when built.
}

QexMetaClass* fct_RetrieveMetaObject(const char* className, ENUMTypeOfClass kind,
                                     const QexMetaClass* baseMeta, const char* lateType,
                                     const char* framework, std::size_t instanceSize) {
    om_guard lock;
    const std::string name = className ? className : "";
    auto& known = Store().implementations;
    if (auto it = known.find(name); it != known.end())
        return it->second;
    QexMetaClass* meta = Keep(GUID_NULL, baseMeta, name, framework ? framework : "", kind,
                              lateType ? lateType : "", instanceSize);
    if (meta)
        known.emplace(name, meta);
    return meta;
}

QexMetaClass* Tie_InitMetaObject(const GUID& iid, const char* interfaceName,
                                 const QexMetaClass* interfaceMeta, const QexMetaClass* implementationMeta,
                                 ENUMTypeOfClass kind) {
    om_guard lock;
    const std::string name = std::string("TIE") + (interfaceName ? interfaceName : "") +
                             (implementationMeta ? implementationMeta->ClassName() : "");
    auto& known = Store().ties;
    if (auto it = known.find(name); it != known.end())
        return it->second;
    QexMetaClass* meta =
        Keep(iid, interfaceMeta, name, interfaceMeta ? interfaceMeta->Framework() : "", kind);
    if (!meta)
        return nullptr;
    meta->SetTieParts(interfaceMeta, implementationMeta);
    known.emplace(name, meta);
    return meta;
}

std::size_t MetaObjectBuildCount() {
    om_guard lock;
    return Store().all.size();
}

} // namespace kbz::internal
