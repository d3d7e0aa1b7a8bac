/*
 * Keeps cookies in one process-wide map and builds the text for a request from them. Setting and
 * getting both reduce the address to its server root, so addresses that differ only in path or
 * query share their cookies. Each public function holds the store's mutex while it touches the
 * map.
 */
#include <qex/QexSysCookies.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct Store {
    std::mutex mutex; // guards cookies: requests read them from the engine's workers
    // server root -> (name, value) in the order first set
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> cookies;
};

Store& TheStore() {
    static Store store;
    return store;
}

// "scheme://host[:port]" of an address; the whole text when it has no scheme.
std::string ServerRoot(std::string_view address) {
    const std::size_t scheme = address.find("://");
    const std::size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t end = address.find_first_of("/?#", hostStart);
    return std::string(address.substr(0, end));
}

bool Carriable(std::string_view text, bool isName) {
    return text.find_first_of(isName ? ";\r\n=" : ";\r\n") == std::string_view::npos;
}

} // namespace

char* QexSysGetCookie(const char* address, const char* name, int) {
    if (!address)
        return nullptr;
    Store& store = TheStore();
    std::string text;
    {
        const std::lock_guard lock(store.mutex);
        // find, unlike operator[], adds no empty entry for a server that has no cookies.
        const auto at = store.cookies.find(ServerRoot(address));
        if (at == store.cookies.end())
            return nullptr;
        for (const auto& [n, v] : at->second) {
            if (name && n != name)
                continue;
            if (!text.empty())
                text += "; ";
            text += n + "=" + v;
        }
    }
    if (text.empty())
        return nullptr;
    // The text is a copy of its own by now, so the allocation runs outside the lock. It uses
    // malloc because the caller releases it with free().
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out)
        std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

bool QexSysSetCookie(const char* address, const char* name, const char* value) {
    if (!address || !*address || !name || !*name || !value || !Carriable(name, true) ||
        !Carriable(value, false))
        return false;
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    auto& cookies = store.cookies[ServerRoot(address)];
    // Replacing the value in place keeps the cookie's position and leaves one entry per name.
    for (auto& [n, v] : cookies)
        if (n == name) {
            v = value;
            return true;
        }
    cookies.emplace_back(name, value);
    return true;
}

void QexSysClearCookies() {
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    store.cookies.clear();
}
