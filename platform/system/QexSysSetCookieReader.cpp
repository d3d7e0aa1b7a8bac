/*
 * Takes the cookie pair out of a header value and hands it to the cookie store, whose answer it
 * returns.
 */
#include <qex/QexSysSetCookieReader.h>

#include <string>

#include <qex/QexSysCookies.h>

namespace {
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}
} // namespace

bool QexSysSetCookieReader::Read(const char* iAddress, std::string_view iHeaderValue) {
    // Cutting at the first ";" and then the first "=" lets a value hold "=": "a=b=c; Path=/" gives
    // "a" and "b=c".
    const std::string_view pair = iHeaderValue.substr(0, iHeaderValue.find(';'));
    const auto equals = pair.find('=');
    if (equals == std::string_view::npos)
        return false;
    const std::string name(Trimmed(pair.substr(0, equals)));
    const std::string value(Trimmed(pair.substr(equals + 1)));
    // The store takes C strings, which would end early at a NUL.
    if (name.empty() || name.find('\0') != std::string::npos || value.find('\0') != std::string::npos)
        return false;
    return QexSysSetCookie(iAddress, name.c_str(), value.c_str());
}
