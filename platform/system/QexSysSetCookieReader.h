#pragma once
// Reads the value of a "Set-Cookie" answer header ("name=value; Path=/; HttpOnly ...") and keeps its
// cookie in the process's cookie store for the address's server root. The attributes are not kept; a
// cookie the store cannot carry (no name, ";", CR or LF) is dropped. Nothing here traces the cookie.
#include <string_view>

class QexSysSetCookieReader {
public:
    // True when a cookie was kept.
    static bool Read(const char* iAddress, std::string_view iHeaderValue);
};
