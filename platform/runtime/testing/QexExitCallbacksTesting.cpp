/*
 * Forwards to the exit-callback functions of the runtime and keeps no state of its own.
 */
#include <qex/QexExitCallbacks.h>
#include <qex/QexExitCallbacksTesting.h>

namespace QexExitCallbacksTesting {

void SetAutomaticRun(bool on) {
    QexSetExitCallbacksAutomatic(on);
}

int RunNow(int exitCode) {
    return QexRunExitCallbacks(exitCode);
}

int RegisteredCount() {
    return QexExitCallbackCount();
}

} // namespace QexExitCallbacksTesting
