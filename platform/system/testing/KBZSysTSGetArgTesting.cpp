#include <qex/KBZSysTSGetArg.h>
#include <qex/KBZSysTSGetArgTesting.h>

#include <mutex>

namespace {

// The replacing arguments; set while others read, so they are guarded. Never freed: read at exit.
struct Replaced {
    std::mutex mutex;
    std::vector<std::string> arguments;
};

Replaced& TheReplaced() {
    static Replaced* replaced = new Replaced;
    return *replaced;
}

bool Given(std::vector<std::string>& arguments) {
    Replaced& r = TheReplaced();
    const std::lock_guard lock(r.mutex);
    arguments = r.arguments;
    return true;
}

} // namespace

namespace KBZSysTSGetArgTesting {

void SetArguments(std::vector<std::string> arguments) {
    Replaced& r = TheReplaced();
    {
        const std::lock_guard lock(r.mutex);
        r.arguments = std::move(arguments);
    }
    KBZSysSetArgumentSource(Given);
}

void Reset() {
    KBZSysSetArgumentSource(nullptr);
}

} // namespace KBZSysTSGetArgTesting
