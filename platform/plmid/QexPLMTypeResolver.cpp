#include <qex/QexPLMTypeResolver.h>

#include <mutex>

#include <qex/QexPLMTypeId.h>

namespace {

struct Installed {
    std::mutex mutex; // guards resolver
    QexPLMTypeResolver resolver;
};

Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

} // namespace

QexPLMTypeResolver QexPLMInstallTypeResolver(const QexPLMTypeResolver& resolver) {
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    const QexPLMTypeResolver former = installed.resolver;
    installed.resolver = resolver;
    return former;
}

QexPLMTypeResolver QexPLMGetTypeResolver() {
    Installed& installed = TheInstalled();
    std::lock_guard lock(installed.mutex);
    return installed.resolver;
}

void QexPLMTypeIdResetCachePLMType(const QexPLMTypeId& typeId) {
    // Called outside the lock: the resolver may install or resolve in turn.
    if (const QexPLMTypeResolver resolver = QexPLMGetTypeResolver(); resolver.ResetCache)
        resolver.ResetCache(typeId);
}
