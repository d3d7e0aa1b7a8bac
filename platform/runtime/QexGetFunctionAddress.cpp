/*
 * Finds functions in dynamically loaded libraries and hands them out through cells whose address
 * stays the same for each library and entry pair. A look-up takes the installed resolver's answer
 * if it gives one; otherwise it builds a path, loads the library and asks it for the symbol. The
 * cells and library handles share one mutex, which is not held while resolver or loader code runs;
 * the resolver pointer is a separate atomic. A failure leaves null in the cell, and a later call
 * tries again.
 */
#include <qex/QexGetFunctionAddress.h>

#include <qex/QexEnv.h>
#include <qex/QexSysLog.h>
#include <qex/QexTrace.h>

#include <dlfcn.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

using Key = std::pair<std::string, std::string>;

// Cells and loaded libraries. Never freed: cells and libraries live for the process. Guarded by mutex.
// A cell's word is written under the mutex with an atomic store, and only when its answer changes.
struct FunctionState {
    std::mutex mutex;
    std::map<Key, std::unique_ptr<QexFunctionCell>> cells;
    std::map<std::string, void*> libraries; // by full path; only successful loads
};

std::atomic<QexFunctionResolver*> g_resolver{nullptr};

FunctionState& State() {
    static FunctionState* state = new FunctionState;
    return *state;
}

// The answer given for refused names: never written, always null.
QexFunctionCell* NullCell() {
    static QexFunctionCell* cell = new QexFunctionCell{nullptr};
    return cell;
}

// Two dots are refused anywhere in the name, so "a..b" fails while "a.b" passes.
bool IsSafeLibraryName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

// Asks the loader which file holds this very function, then resolves symbolic links to get the
// real directory. Each failure gives an empty string, which LibraryPath refuses. A file directly
// under the root keeps its slash: "/libx.so" gives "/".
std::string PlatformLibraryDirectory() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&PlatformLibraryDirectory), &info) || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved))
        return {};
    std::string path(resolved);
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

// The resolver and the environment are asked on each call, so the answer can change between
// look-ups; only the fallback is worked out once and kept.
std::string Directory() {
    if (QexFunctionResolver* resolver = g_resolver.load(std::memory_order_acquire)) {
        std::string directory;
        if (resolver->LibraryDirectory(directory))
            return directory;
    }
    if (const char* fromEnvironment = QexGetEnv("QEX_LIBRARY_DIR"))
        return fromEnvironment;
    static const std::string* platform = new std::string(PlatformLibraryDirectory());
    return *platform;
}

// The file of the library in the library directory, or nothing when the directory is unusable.
std::optional<std::string> LibraryPath(const std::string& library) {
    const std::string directory = Directory();
    if (directory.empty() || directory.front() != '/') {
        QexSysLogAbend(("QexGetFunctionAddress: the library directory \"" + directory +
                        "\" is not an absolute path; \"" + library + "\" is not loaded")
                           .c_str());
        return std::nullopt;
    }
    std::string path = directory;
    if (path.back() != '/')
        path += '/';
    // Directory "/opt/x" and library "Foo" give "/opt/x/libFoo.so". Since the path contains a
    // slash, dlopen opens that file and does not search for it.
    return path + "lib" + library + ".so";
}

// The caller holds the state mutex, so no other writer can come between the load and the store.
// The store is atomic because holders of the cell may read the word without that mutex.
void SetCell(QexFunctionCell& cell, void* function) {
    std::atomic_ref<void*> word(cell.function);
    if (word.load(std::memory_order_relaxed) != function)
        word.store(function, std::memory_order_release);
}

const QexTrace& LookupTrace() {
    static const QexTrace trace("QexGetFunctionAddress", "Failed look-ups of implementation libraries");
    return trace;
}

// Reading the error also clears it, so call this once per failure.
const char* LoaderError() {
    const char* text = dlerror();
    return text ? text : "no reason given";
}

} // namespace

QexFunctionCell* QexGetFunctionAddress(const char* libraryName, const char* entryName, int, int, int, int) {
    if (!libraryName || !entryName || !*entryName)
        return NullCell();
    if (!IsSafeLibraryName(libraryName)) {
        QexSysLogAbend(
            (std::string("QexGetFunctionAddress: refused library name \"") + libraryName + "\"").c_str());
        return NullCell();
    }
    FunctionState& s = State();
    const Key key(libraryName, entryName);
    QexFunctionCell* cell = nullptr;
    QexFunctionResolver* resolver = g_resolver.load(std::memory_order_acquire);
    void* resolved = nullptr;
    // True with a null address is a final answer too: the cell becomes null and no library is
    // tried.
    const bool isResolved = resolver && resolver->Entry(libraryName, entryName, resolved);
    const std::optional<std::string> path = isResolved ? std::nullopt : LibraryPath(key.first);
    void* handle = nullptr;
    {
        std::lock_guard lock(s.mutex);
        // The cell is allocated on its own and its entry is never erased, so the pointer stays
        // valid after the lock is released.
        std::unique_ptr<QexFunctionCell>& slot = s.cells[key];
        if (!slot)
            slot = std::make_unique<QexFunctionCell>(QexFunctionCell{nullptr});
        cell = slot.get();
        if (isResolved) {
            SetCell(*cell, resolved);
            return cell;
        }
        if (path) {
            if (auto it = s.libraries.find(*path); it != s.libraries.end())
                handle = it->second;
        }
    }
    // The loader runs outside the lock: a library's initialisers may call back into the runtime. Its
    // own words for a failure (dlerror, kept per thread) go to the trace, so that a user sees why.
    if (path && !handle) {
        handle = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            LookupTrace().Printf("library \"%s\" not loaded: %s", libraryName, LoaderError());
    }
    void* function = nullptr;
    if (handle) {
        // Clears any older error, so that the reason traced below belongs to this dlsym call.
        dlerror();
        function = dlsym(handle, entryName);
        if (!function)
            LookupTrace().Printf("no entry \"%s\" in library \"%s\": %s", entryName, libraryName,
                                 LoaderError());
    }
    // Two threads may have loaded the same library meanwhile; dlopen gives both the same handle,
    // and emplace keeps the first entry. A failed load is not recorded, so the next call tries the
    // file again.
    std::lock_guard lock(s.mutex);
    if (handle)
        s.libraries.emplace(*path, handle);
    SetCell(*cell, function);
    return cell;
}

// Only the resolver is asked: no library is loaded, and the address comes back directly instead of
// through a cell.
void* QexSysFuncGetFunction(const char* functionName, const char* functionTypeName) {
    if (!functionName || !functionTypeName)
        return nullptr;
    QexFunctionResolver* resolver = g_resolver.load(std::memory_order_acquire);
    return resolver ? resolver->Function(functionName, functionTypeName) : nullptr;
}

// Translates the number to a logical name and goes through the normal look-up, so 9 with a given
// entry shares its cell with the same request made by name.
QexFunctionCell* QexPLMInfraGetFunctionAddress(int libraryNumber, const char* entryName) {
    struct InfraLibrary {
        int number;
        const char* name;
    };
    static constexpr InfraLibrary kInfraLibraries[] = {{9, "QexPLMInfraDumpTools"}};
    for (const InfraLibrary& library : kInfraLibraries)
        if (library.number == libraryNumber)
            return QexGetFunctionAddress(library.name, entryName);
    return NullCell();
}

std::string QexFunctionLibraryDirectory() {
    return Directory();
}

// Cells already handed out keep their words until the next look-up of their pair.
void QexSetFunctionResolver(QexFunctionResolver* resolver) {
    g_resolver.store(resolver, std::memory_order_release);
}
