/*
 * Encodes through libcurl and copies the result into a string, freeing curl's own buffer.
 */
#include <qex/QexSysURLEncode.h>

#include <climits>

#include <curl/curl.h>

#include <qex/QexSysCurl.h>

std::string QexSysURLEncode(std::string_view component) {
    QexSysCurl::GlobalInit();
    // curl reads a length of 0 as "use strlen", and a view need not be NUL-terminated.
    if (component.empty() || component.size() > static_cast<std::size_t>(INT_MAX))
        return std::string();
    char* escaped = curl_easy_escape(nullptr, component.data(), static_cast<int>(component.size()));
    if (!escaped)
        return std::string();
    std::string text(escaped);
    curl_free(escaped);
    return text;
}
