/*
 * Keeps the process's one type resolver in a slot, hands out copies of it, and forwards cache
 * resets to its ResetCache entry when that is set.
 */
#include <qex/QexPLMTypeResolver.h>

#include <qex/QexPLMHookSlot.h>
#include <qex/QexPLMTypeId.h>

namespace {

QexPLMHookSlot<QexPLMTypeResolver>& TheInstalled() {
    // Built on first use, so another file's static initialiser can already install a resolver.
    static QexPLMHookSlot<QexPLMTypeResolver> installed;
    return installed;
}

} // namespace

QexPLMTypeResolver QexPLMInstallTypeResolver(const QexPLMTypeResolver& resolver) {
    return TheInstalled().Exchange(resolver);
}

QexPLMTypeResolver QexPLMGetTypeResolver() {
    return TheInstalled().Get();
}

void QexPLMTypeIdResetCachePLMType(const QexPLMTypeId& typeId) {
    // Called outside the lock: the resolver may install or resolve in turn.
    if (const QexPLMTypeResolver resolver = QexPLMGetTypeResolver(); resolver.ResetCache)
        resolver.ResetCache(typeId);
}
