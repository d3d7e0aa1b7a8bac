#include "KBZSysTSGetArg.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <qex/KBZSysTSGetArgTesting.h>

namespace {

std::mutex gMutex;
std::optional<std::vector<std::string>> gOverride;

// The process command line, NUL-separated in /proc/self/cmdline.
std::vector<std::string> CommandLine() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::string current;
    for (char c : all) {
        if (c == '\0') {
            arguments.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return arguments;
}

} // namespace

HRESULT KBZSysTSGetArg(const char* iName, QexUnicodeString& oValue) {
    if (!iName || !*iName)
        return E_INVALIDARG;
    std::vector<std::string> arguments;
    {
        const std::lock_guard<std::mutex> lock(gMutex);
        arguments = gOverride ? *gOverride : CommandLine();
    }
    const std::string flag = std::string("-") + iName;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == flag) {
            oValue = arguments[i + 1];
            return S_OK;
        }
    return E_FAIL;
}

namespace KBZSysTSGetArgTesting {

void SetArguments(std::vector<std::string> arguments) {
    const std::lock_guard<std::mutex> lock(gMutex);
    gOverride = std::move(arguments);
}

void Reset() {
    const std::lock_guard<std::mutex> lock(gMutex);
    gOverride.reset();
}

} // namespace KBZSysTSGetArgTesting
