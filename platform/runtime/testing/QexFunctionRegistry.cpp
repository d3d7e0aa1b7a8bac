/*
 * Answers library-entry and named-function look-ups from in-process tables that tests fill. One
 * registry object installs itself as the function resolver when first needed, at the latest during
 * the static initialisation of this code. The free functions edit that same object under its
 * mutex, so edits and look-ups may come from different threads.
 */
#include <qex/QexFunctionRegistry.h>

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include <qex/QexGetFunctionAddress.h>

namespace {

using Key = std::pair<std::string, std::string>;

// Entries, named functions, the directory and look-up counts, from any thread.
class Registry : public QexFunctionResolver {
public:
    bool Entry(const char* libraryName, const char* entryName, void*& function) override {
        const Key key(libraryName, entryName);
        std::lock_guard lock(mutex);
        // Counted before the search, so misses and hidden entries count too.
        ++counts[key];
        const auto it = entries.find(key);
        if (it == entries.end())
            return false;
        // A hidden entry also comes this way: true with a null function, whereas false means that
        // nothing is registered here.
        function = it->second;
        return true;
    }

    bool LibraryDirectory(std::string& out) override {
        std::lock_guard lock(mutex);
        if (!directory)
            return false;
        out = *directory;
        return true;
    }

    void* Function(const char* functionName, const char* functionTypeName) override {
        std::lock_guard lock(mutex);
        const auto it = functions.find(functionName);
        // A name registered under another type name gives null, just as an unknown name does.
        return it != functions.end() && it->second.first == functionTypeName ? it->second.second : nullptr;
    }

    std::mutex mutex;             // guards the maps and the directory
    std::map<Key, void*> entries; // null: hidden
    std::map<Key, int> counts;
    std::map<std::string, std::pair<std::string, void*>> functions; // by name: (type name, function)
    std::optional<std::string> directory;
};

// Never freed: look-ups may run at exit.
Registry& TheRegistry() {
    // Installing the resolver inside the initialiser makes it happen once, even when several
    // threads arrive together.
    static Registry* registry = [] {
        auto* r = new Registry;
        QexSetFunctionResolver(r);
        return r;
    }();
    return *registry;
}

// Look-ups are counted from the moment the hooks are loaded.
[[maybe_unused]] const bool g_installed = (TheRegistry(), true);

} // namespace

namespace QexFunctionRegistry {

void RegisterFunction(const char* functionName, const char* functionTypeName, void* function) {
    if (!functionName || !functionTypeName)
        return;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (function)
        r.functions[functionName] = {functionTypeName, function};
    else
        r.functions.erase(functionName);
}

void Register(const char* libraryName, const char* entryName, void* function) {
    if (!libraryName || !entryName)
        return;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Replaces an earlier registration. A null function is stored, not erased, and that is what
    // hides the entry.
    r.entries[Key(libraryName, entryName)] = function;
}

void Hide(const char* libraryName, const char* entryName) {
    Register(libraryName, entryName, nullptr);
}

void Remove(const char* libraryName, const char* entryName) {
    if (!libraryName || !entryName)
        return;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Erasing differs from storing null: Entry answers false again. The look-up count of the pair
    // stays.
    r.entries.erase(Key(libraryName, entryName));
}

void SetLibraryDirectory(const std::string& directory) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (directory.empty())
        r.directory.reset();
    else
        r.directory = directory;
}

std::string LibraryDirectory() {
    // The registry's mutex is not held here: it is not recursive, and the resolver's own
    // LibraryDirectory locks it.
    return QexFunctionLibraryDirectory();
}

int LookupCount(const char* libraryName, const char* entryName) {
    if (!libraryName || !entryName)
        return 0;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    const auto it = r.counts.find(Key(libraryName, entryName));
    return it == r.counts.end() ? 0 : it->second;
}

void ResetCounts() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.counts.clear();
}

} // namespace QexFunctionRegistry
