/*
 * Connects path handles to the metadata model through one process-wide table of function pointers.
 * Each handle operation takes a copy of the table under the lock, then calls the hook it needs
 * after the lock is released, so a hook may itself use these functions. A missing hook gives a
 * null handle, an empty identifier or 0.
 */
#include <mutex>

#include <qex/QexPLMPathAttributeH.h>
#include <qex/QexPLMPathHandleHooks.h>
#include <qex/QexPLMPathTypeH.h>

namespace {

// A function-local static is built on first use, so hooks can be installed even during the static
// initialisation of another source file.
std::mutex& HooksMutex() {
    static std::mutex m;
    return m;
}
QexPLMPathHandleHooks& Hooks() {
    static QexPLMPathHandleHooks hooks;
    return hooks;
}

} // namespace

QexPLMPathHandleHooks QexPLMInstallPathHandleHooks(const QexPLMPathHandleHooks& hooks) {
    std::lock_guard lock(HooksMutex());
    return std::exchange(Hooks(), hooks);
}

QexPLMPathHandleHooks QexPLMGetPathHandleHooks() {
    std::lock_guard lock(HooksMutex());
    // The copy is made before the guard releases the mutex.
    return Hooks();
}

QexPLMPathTypeH::QexPLMPathTypeH(HQMIDicPathType* pathType) {
    const QexPLMPathHandleHooks hooks = QexPLMGetPathHandleHooks();
    // The hook returns an object with one reference for the caller, which Reset takes over; an
    // extra AddRef here would leak it.
    if (pathType && hooks.FromPathType)
        Reset(hooks.FromPathType(pathType));
}

QexPLMPathTypeH::QexPLMPathTypeH(HQMIDicSubRelationship* subRelationship) {
    const QexPLMPathHandleHooks hooks = QexPLMGetPathHandleHooks();
    if (subRelationship && hooks.FromSubRelationship)
        Reset(hooks.FromSubRelationship(subRelationship));
}

QexPLMPathTypeH QexPLMPathTypeH::FromImpl(QexUloSharable* object) {
    QexPLMPathTypeH handle;
    if (object) {
        // Reset takes over a reference and the handle later releases it, so one is added first to
        // leave the caller's own reference intact.
        object->AddRef();
        handle.Reset(object);
    }
    return handle;
}

QexUloKeyString QexPLMPathTypeH::GetId() const {
    const QexPLMPathHandleHooks hooks = QexPLMGetPathHandleHooks();
    if (IsNull() || !hooks.PathTypeId)
        return QexUloKeyString();
    // The hook returns a reference to the model's string, and returning by value gives the caller
    // its own key string.
    return hooks.PathTypeId(GetImpl());
}

unsigned char QexPLMPathTypeH::IsKindOf(const QexUloKeyString& type) const {
    const QexPLMPathHandleHooks hooks = QexPLMGetPathHandleHooks();
    if (IsNull() || !hooks.PathTypeIsKindOf)
        return 0;
    return hooks.PathTypeIsKindOf(GetImpl(), type);
}

QexPLMPathAttributeH::QexPLMPathAttributeH(HQMIDicSimple* simple) {
    const QexPLMPathHandleHooks hooks = QexPLMGetPathHandleHooks();
    if (simple && hooks.FromSimple)
        Reset(hooks.FromSimple(simple));
}

QexUloKeyString QexPLMPathAttributeH::GetId() const {
    const QexPLMPathHandleHooks hooks = QexPLMGetPathHandleHooks();
    if (IsNull() || !hooks.PathAttributeId)
        return QexUloKeyString();
    return hooks.PathAttributeId(GetImpl());
}
