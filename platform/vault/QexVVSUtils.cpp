/*
 * Holds the dump directory and the trace counter in one process-wide state made on first use. The
 * directory is reached under the mutex; the counter is atomic and needs no lock.
 */
#include <qex/QexVVSUtils.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

namespace {

struct VaultState {
    std::mutex mutex; // guards directory
    std::optional<std::string> directory;
    std::atomic<int> counter{1};
};

VaultState& State() {
    static VaultState state;
    return state;
}

} // namespace

bool QexVVSUtils::IsNewDirectoryPathFilled() {
    VaultState& s = State();
    std::lock_guard lock(s.mutex);
    return s.directory.has_value();
}

QexUnicodeString QexVVSUtils::GetNewDirectoryPath() {
    VaultState& s = State();
    std::lock_guard lock(s.mutex);
    return QexUnicodeString(s.directory.value_or(std::string()));
}

QexUnicodeString QexVVSUtils::GetTraceCounter(bool advance) {
    VaultState& s = State();
    // fetch_add returns the old value, hence the + 1: from 1, advancing gives "2", and so does a
    // plain read afterwards.
    const int value = advance ? s.counter.fetch_add(1) + 1 : s.counter.load();
    return QexUnicodeString(std::to_string(value));
}

void QexVVSUtils::SetNewDirectoryPath(const char* path) {
    VaultState& s = State();
    std::lock_guard lock(s.mutex);
    // An empty, non-null path still counts as filled.
    s.directory = path ? std::optional<std::string>(path) : std::nullopt;
}

void QexVVSUtils::SetTraceCounter(int value) {
    State().counter.store(value);
}
