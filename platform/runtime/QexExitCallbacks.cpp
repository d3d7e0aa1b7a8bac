#include <qex/QexExitCallbacks.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <qex/QexCheck.h>
#include <qex/QexSysLog.h>

namespace {

struct Registration {
    QexExitCallbackHandle handle;
    QexExitCallback callback;
};

// The registered callbacks in registration order, and the run under way. Never freed: it is used from
// the atexit hook, after static destruction may have begun. The registry is guarded by mutex; the run
// (due) by runMutex, recursive so that a callback's nested run joins the one under way; the flags are
// atomic.
struct ExitState {
    std::mutex mutex;
    std::vector<Registration> callbacks;
    QexExitCallbackHandle lastHandle = 0;
    bool hookInstalled = false;
    bool closed = false; // the process exit has begun: a registration now would never run
    std::recursive_mutex runMutex;
    std::vector<Registration> due; // taken out of the registry, not yet called; the last runs first
    std::atomic<bool> automaticRun{true};
    std::atomic<bool> exiting{false};
    std::atomic<bool> inAtExitHook{false};
    std::atomic<int> exitCode{0};
    std::atomic<std::thread::id> owner{}; // the thread that ends the process
};

ExitState& State() {
    static ExitState* state = new ExitState;
    return *state;
}

void Call(const Registration& r, int exitCode) {
    try {
        r.callback(exitCode);
    } catch (const std::exception& e) {
        QexSysLogAbend((std::string("exit callback threw: ") + e.what()).c_str());
    } catch (...) {
        QexSysLogAbend("exit callback threw");
    }
}

// Takes the callbacks out of the registry (so each runs once) and calls them, last registered first,
// without holding the registry's lock: a callback may register or unregister others. Only one run at a
// time; a run started by a callback (QexExit inside a callback) goes on with the callbacks still due.
// closing: the process exit begins, and the registry takes no more callbacks.
int RunCallbacks(int exitCode, bool closing) {
    ExitState& s = State();
    std::lock_guard run(s.runMutex);
    {
        std::lock_guard lock(s.mutex);
        s.closed = s.closed || closing;
        s.due.insert(s.due.begin(), s.callbacks.begin(), s.callbacks.end());
        s.callbacks.clear();
    }
    int count = 0;
    while (!s.due.empty()) {
        const Registration r = s.due.back();
        s.due.pop_back();
        ++count;
        Call(r, exitCode);
    }
    return count;
}

// True when this thread is the one ending the process (from now, or already); another thread that
// tries to end it waits here for the owner to do so.
bool OwnExit() {
    ExitState& s = State();
    std::thread::id none;
    const std::thread::id self = std::this_thread::get_id();
    if (s.owner.compare_exchange_strong(none, self) || none == self)
        return true;
    for (;;)
        ::pause();
}

void AtExitHook() {
    ExitState& s = State();
    OwnExit();
    s.inAtExitHook.store(true);
    if (s.automaticRun.load())
        RunCallbacks(s.exiting.load() ? s.exitCode.load() : 0, true);
}

} // namespace

HRESULT QexRegisterExitCallback(QexExitCallback callback, int, QexExitCallbackHandle* handle) {
    if (handle)
        *handle = 0;
    if (!callback)
        return E_INVALIDARG;
    ExitState& s = State();
    std::lock_guard lock(s.mutex);
    if (!QEX_CHECK(!s.closed))
        return E_FAIL;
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
    OwnExit();
    // The first exit gives the code; a later one (from a callback of this run) only finishes the run.
    if (!s.exiting.exchange(true))
        s.exitCode.store(code);
    RunCallbacks(s.exitCode.load(), true);
    std::fflush(nullptr);
    // Inside the atexit hook the process is ending already: exit may not be entered again.
    if (s.inAtExitHook.load())
        std::_Exit(s.exitCode.load());
    std::exit(s.exitCode.load());
}

void QexSetExitCallbacksAutomatic(bool on) {
    State().automaticRun.store(on);
}

int QexRunExitCallbacks(int exitCode) {
    return RunCallbacks(exitCode, false);
}

int QexExitCallbackCount() {
    ExitState& s = State();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.callbacks.size());
}
