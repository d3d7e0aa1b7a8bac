#include <qex/QexComponentTesting.h>

#include <map>
#include <mutex>
#include <string>

#include <qex/QexInstantiateComponent.h>

namespace {

// Refusals and request counts by class name, from any thread. Never freed: components may be created
// at exit.
struct CreationLog {
    std::mutex mutex; // guards both maps
    std::map<std::string, HRESULT, std::less<>> refusals;
    std::map<std::string, int, std::less<>> counts;
};

CreationLog& Log() {
    static CreationLog* log = new CreationLog;
    return *log;
}

HRESULT Admit(const char* className) {
    CreationLog& l = Log();
    std::lock_guard lock(l.mutex);
    ++l.counts[className];
    const auto refused = l.refusals.find(className);
    return refused == l.refusals.end() ? S_OK : refused->second;
}

// Requests are counted from the moment the hooks are loaded.
[[maybe_unused]] const bool g_installed = (QexSetComponentCreationPolicy(Admit), true);

} // namespace

namespace QexComponentTesting {

int CreationCount(const char* className) {
    if (!className)
        return 0;
    CreationLog& l = Log();
    std::lock_guard lock(l.mutex);
    const auto it = l.counts.find(className);
    return it == l.counts.end() ? 0 : it->second;
}

void RefuseCreation(const char* className, HRESULT code) {
    if (!className)
        return;
    CreationLog& l = Log();
    std::lock_guard lock(l.mutex);
    if (code == S_OK)
        l.refusals.erase(className);
    else
        l.refusals[className] = code;
}

void ResetCounts() {
    CreationLog& l = Log();
    std::lock_guard lock(l.mutex);
    l.counts.clear();
}

} // namespace QexComponentTesting
