#include <qex/QexExitCallbacks.h>
#include <qex/QexExitCallbacksTesting.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

struct Registration {
    QexExitCallbackHandle handle;
    QexExitCallback callback;
};

// The registered callbacks in registration order. Never freed: it is used from the atexit hook,
// after static destruction may have begun. Guarded by mutex; the flags are atomic.
struct ExitState {
    std::mutex mutex;
    std::vector<Registration> callbacks;
    QexExitCallbackHandle lastHandle = 0;
    bool hookInstalled = false;
    std::atomic<bool> automaticRun{true};
    std::atomic<bool> exiting{false};
    std::atomic<int> exitCode{0};
};

ExitState& State() {
    static ExitState* state = new ExitState;
    return *state;
}

// Takes the callbacks out of the registry (so each runs once) and calls them, last registered first,
// without holding the lock: a callback may register or unregister others.
int RunCallbacks(int exitCode) {
    std::vector<Registration> taken;
    {
        ExitState& s = State();
        std::lock_guard lock(s.mutex);
        taken.swap(s.callbacks);
    }
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        it->callback(exitCode);
    return static_cast<int>(taken.size());
}

void AtExitHook() {
    if (State().automaticRun.load())
        RunCallbacks(State().exiting.load() ? State().exitCode.load() : 0);
}

} // namespace

HRESULT QexRegisterExitCallback(QexExitCallback callback, int, QexExitCallbackHandle* handle) {
    if (handle)
        *handle = 0;
    if (!callback)
        return E_INVALIDARG;
    ExitState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.hookInstalled) {
        if (std::atexit(AtExitHook) != 0)
            return E_FAIL;
        s.hookInstalled = true;
    }
    const QexExitCallbackHandle h = ++s.lastHandle;
    s.callbacks.push_back({h, callback});
    if (handle)
        *handle = h;
    return S_OK;
}

HRESULT QexUnregisterExitCallback(QexExitCallbackHandle handle) {
    ExitState& s = State();
    std::lock_guard lock(s.mutex);
    const auto removed =
        std::erase_if(s.callbacks, [handle](const Registration& r) { return r.handle == handle; });
    return removed ? S_OK : E_FAIL;
}

HRESULT QexGetExitCode(int& code) {
    const ExitState& s = State();
    if (!s.exiting.load()) {
        code = -1;
        return E_FAIL;
    }
    code = s.exitCode.load();
    return S_OK;
}

void QexExit(int code) {
    ExitState& s = State();
    s.exitCode.store(code);
    s.exiting.store(true);
    RunCallbacks(code);
    std::fflush(nullptr);
    std::exit(code);
}

namespace QexExitCallbacksTesting {

void SetAutomaticRun(bool on) {
    State().automaticRun.store(on);
}

int RunNow(int exitCode) {
    return RunCallbacks(exitCode);
}

int RegisteredCount() {
    ExitState& s = State();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.callbacks.size());
}

} // namespace QexExitCallbacksTesting
