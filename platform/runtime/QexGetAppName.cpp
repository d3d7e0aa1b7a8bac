#include <qex/QexAppNameOverride.h>
#include <qex/QexGetAppName.h>

#include <atomic>
#include <cerrno>
#include <deque>
#include <mutex>
#include <string>

namespace {

// The override in force (null: the real name). Texts given to Set are kept for the process, so a
// pointer handed out earlier stays valid. The list is guarded by mutex; the current pointer is atomic.
struct AppNameState {
    std::mutex mutex;
    std::deque<std::string> kept;
    std::atomic<const char*> current{nullptr};
};

AppNameState& State() {
    static AppNameState* state = new AppNameState;
    return *state;
}

} // namespace

const char* QexGetAppName() {
    if (const char* name = State().current.load(std::memory_order_acquire))
        return name;
    // Set by the C library from argv[0] before any static initialiser runs.
    return program_invocation_short_name ? program_invocation_short_name : "";
}

namespace QexAppNameOverride {

void Set(const char* name) {
    AppNameState& s = State();
    if (!name) {
        s.current.store(nullptr, std::memory_order_release);
        return;
    }
    std::lock_guard lock(s.mutex);
    s.kept.emplace_back(name);
    s.current.store(s.kept.back().c_str(), std::memory_order_release);
}

} // namespace QexAppNameOverride
