/*
 * Holds one process-wide atomic flag, false at start, that threads may set and read without a
 * lock.
 */
#include <qex/QexIvdVariables.h>

#include <atomic>

namespace {
std::atomic<bool> s_withoutWaiting{false};
}

bool QexIvdVariables::IsHostApplicationStartWithoutWaiting() {
    return s_withoutWaiting.load();
}

void QexIvdVariables::SetHostApplicationStartWithoutWaiting(bool on) {
    s_withoutWaiting.store(on);
}
