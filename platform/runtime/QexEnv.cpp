#include <qex/QexEnv.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace {

// What the process saw of each variable, and the presets not yet consumed. Reached through a
// pointer that is never freed, so that reads during static initialisation and at exit are safe, and
// the returned texts stay valid for the process. Guarded by mutex.
struct EnvStore {
    std::mutex mutex;
    // First read of a name: its value (absent = nullopt). std::map nodes never move, so the
    // c_str() of a stored value is stable.
    std::map<std::string, std::optional<std::string>, std::less<>> read;
    // Presets: a value, or nullopt for "absent whatever the real environment says".
    std::map<std::string, std::optional<std::string>, std::less<>> presets;
};

EnvStore& Store() {
    static EnvStore* store = new EnvStore;
    return *store;
}

// Reads (once) and answers the stored value. Caller holds the mutex.
const std::optional<std::string>& ReadLocked(EnvStore& s, const char* name) {
    if (auto it = s.read.find(name); it != s.read.end())
        return it->second;
    std::optional<std::string> value;
    if (auto o = s.presets.find(name); o != s.presets.end()) {
        value = o->second;
        s.presets.erase(o);
    } else if (const char* real = std::getenv(name)) {
        value = real;
    }
    return s.read.emplace(name, std::move(value)).first->second;
}

} // namespace

const char* QexGetEnv(const char* name) {
    if (!name || !*name)
        return nullptr;
    EnvStore& s = Store();
    std::lock_guard lock(s.mutex);
    const std::optional<std::string>& value = ReadLocked(s, name);
    return value ? value->c_str() : nullptr;
}

int QexGetEnvValue(const char* name) {
    return QexGetEnv(name) ? 1 : 0;
}

bool QexPresetEnv(const char* name, const char* value) {
    if (!name || !*name)
        return false;
    EnvStore& s = Store();
    std::lock_guard lock(s.mutex);
    if (s.read.contains(name))
        return false;
    s.presets[name] = value ? std::optional<std::string>(value) : std::nullopt;
    return true;
}

bool QexEnvWasRead(const char* name) {
    if (!name)
        return false;
    EnvStore& s = Store();
    std::lock_guard lock(s.mutex);
    return s.read.contains(name);
}
