/*
 * Resolves the class-mask flag in order: an override of 0 or 1 wins, then the current store's
 * option, then true when no store is current.
 */
#include <qex/OzvDicEnvVarMgr.h>

#include <atomic>

#include <qex/QexDicProcess.h>

namespace {
// -1: the dictionary's option; 0 or 1: set by a test (shared between threads: atomic).
std::atomic<int> g_classMaskMode{-1};
} // namespace

OzvDicEnvVarMgr* OzvDicEnvVarMgr::getInstance() {
    static OzvDicEnvVarMgr instance;
    return &instance;
}

bool OzvDicEnvVarMgr::IsClassMaskMode() const {
    // Relaxed order suffices: the integer publishes no other data.
    const int set = g_classMaskMode.load(std::memory_order_relaxed);
    if (set >= 0)
        return set == 1;
    const QexDicStore* store = QexDicProcess::Current();
    return store ? store->classMaskMode : true;
}

void OzvDicEnvVarMgr::SetClassMaskMode(std::optional<bool> mode) {
    g_classMaskMode.store(mode ? (*mode ? 1 : 0) : -1, std::memory_order_relaxed);
}
