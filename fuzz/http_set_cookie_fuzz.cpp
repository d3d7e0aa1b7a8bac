// Reads arbitrary "Set-Cookie" header values into the cookie store, as answers hand them over: whatever is
// kept must come back as one header-safe "name=value" text, never holding CR, LF or NUL.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <qex/QexSysCookies.h>
#include <qex/QexSysCookiesTesting.h>
#include <qex/QexSysSetCookieReader.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view header(reinterpret_cast<const char*>(data), size);
    QexSysCookiesTesting::Clear();
    const char* root = "http://127.0.0.1:8080";
    const bool kept = QexSysSetCookieReader::Read(root, header);
    char* cookies = QexSysGetCookie(root);
    if (kept != (cookies != nullptr))
        std::abort();
    if (cookies) {
        const std::string_view text(cookies);
        if (text.find_first_of("\r\n") != std::string_view::npos ||
            text.find('=') == std::string_view::npos || text.find(';') != std::string_view::npos)
            std::abort();
        std::free(cookies);
    }
    return 0;
}
