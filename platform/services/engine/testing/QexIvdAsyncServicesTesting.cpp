/*
 * Replaces the source of the asynchronous-master answer with a flag that tests set.
 */
#include <qex/QexIvdAsyncServicesTesting.h>

#include <atomic>

#include <qex/QexIvdAsyncServices.h>

namespace {
std::atomic<bool> g_master{true}; // read by the engine's workers
bool Master() {
    return g_master.load();
}
} // namespace

void QexIvdAsyncServicesTesting::SetAsyncMaster(bool on) {
    // Stored before Master is installed, so the first reader through it already gets the new
    // answer.
    g_master.store(on);
    QexIvdAsyncServices::SetMasterSource(Master);
}
