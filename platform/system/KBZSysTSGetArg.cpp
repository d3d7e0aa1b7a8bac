/*
 * Finds the value that follows a named flag in a list of arguments. The list is built anew for
 * each look-up, from the argument source if it answers true, otherwise from the process command
 * line.
 */
#include <qex/KBZSysTSGetArg.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::atomic<KBZSysArgumentSource> g_source{nullptr}; // read from any thread

// The process command line, NUL-separated in /proc/self/cmdline.
std::vector<std::string> CommandLine() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::string current;
    for (char c : all) {
        if (c == '\0') {
            // Each argument ends with a NUL, the last one too, so nothing is left over after the
            // loop.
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
    const KBZSysArgumentSource source = g_source.load(std::memory_order_acquire);
    if (!source || !source(arguments))
        arguments = CommandLine();
    const std::string flag = std::string("-") + iName;
    // Stops before the last argument, which has no value after it. The first match wins: with
    // "-Url a -Url b", "Url" gives "a".
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == flag) {
            oValue = arguments[i + 1];
            return S_OK;
        }
    return E_FAIL;
}

void KBZSysSetArgumentSource(KBZSysArgumentSource source) {
    g_source.store(source, std::memory_order_release);
}
