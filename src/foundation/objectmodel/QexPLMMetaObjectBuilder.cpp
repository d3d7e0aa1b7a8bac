/*
 * Gives the three sorts of meta object one way to be built and published. Interface,
 * Implementation and Tie differ in the build step they pass to BuildOnce, which decides whether to
 * run it and fills the caller's slot. Each step first gets the meta objects it depends on and
 * returns null if one is missing, which leaves the slot empty.
 */
#include <havrel/QexPLMMetaObjectBuilder.h>

#include <qex/QexCheck.h>
#include <qex/QexMetaObjects.h>

namespace {

constexpr const char* Framework = "Havrel";

// The double test: a lock-free read, then a second read and the build under the guard.
template <class Build> QexMetaClass* BuildOnce(std::atomic<QexMetaClass*>& slot, Build build) {
    if (QexMetaClass* meta = slot.load(std::memory_order_acquire))
        return meta;
    // A build calls getters that may enter BuildOnce again on this thread, so the guard must allow
    // nesting.
    kbz::internal::om_guard guard;
    // Another thread may have filled the slot while this one waited; a second build would replace
    // a pointer already handed out.
    if (QexMetaClass* meta = slot.load(std::memory_order_acquire))
        return meta;
    QexMetaClass* meta = build();
    if (!QEX_CHECK(meta != nullptr))
        return nullptr;
    slot.store(meta, std::memory_order_release);
    return meta;
}

} // namespace

QexMetaClass* QexPLMMetaObjectBuilder::Interface(std::atomic<QexMetaClass*>& slot, const GUID& iid,
                                                 MetaGetter base, const char* className) {
    return BuildOnce(slot, [&]() -> QexMetaClass* {
        QexMetaClass* baseMeta = base();
        if (!baseMeta)
            return nullptr;
        QexMetaClass* meta = kbz::internal::fct_InitMetaObjectItf(iid, baseMeta, className, Framework);
        // The epilog runs before BuildOnce stores the pointer, so lock-free readers don't see a
        // meta object still waiting for it.
        if (meta)
            kbz::internal::fct_InitMetaObjectItfEpilog(meta, Framework, iid);
        return meta;
    });
}

QexMetaClass* QexPLMMetaObjectBuilder::Implementation(std::atomic<QexMetaClass*>& slot, const char* className,
                                                      MetaGetter base, const char* lateType,
                                                      std::size_t instanceSize) {
    return BuildOnce(slot, [&]() -> QexMetaClass* {
        QexMetaClass* baseMeta = base();
        if (!baseMeta)
            return nullptr;
        return kbz::internal::fct_RetrieveMetaObject(className, TypeOfClass_Implementation, baseMeta,
                                                     lateType, Framework, instanceSize);
    });
}

QexMetaClass* QexPLMMetaObjectBuilder::Tie(std::atomic<QexMetaClass*>& slot, const GUID& iid,
                                           const char* interfaceName, MetaGetter interfaceMeta,
                                           MetaGetter implementationMeta) {
    return BuildOnce(slot, [&]() -> QexMetaClass* {
        QexMetaClass* implementation = implementationMeta();
        QexMetaClass* itf = interfaceMeta();
        if (!implementation || !itf)
            return nullptr;
        return kbz::internal::Tie_InitMetaObject(iid, interfaceName, itf, implementation, TypeOfClass_TIE);
    });
}

// Lets a class give its name even when its meta object could not be built.
const char* QexPLMMetaObjectBuilder::NameOf(const QexMetaClass* meta, const char* className) {
    return meta ? meta->ClassName() : className;
}
