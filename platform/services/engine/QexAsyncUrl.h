#pragma once
// Whether a text is an absolute http or https URL with a host and nothing that could break a request line
// (a blank, a line break, a NUL).
#include <string_view>

inline bool QexAsyncIsAbsoluteHttpUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("http://"))
        rest = url.substr(7);
    else if (url.starts_with("https://"))
        rest = url.substr(8);
    else
        return false;
    return !rest.empty() && rest.front() != '/' && rest.front() != ':' &&
           url.find_first_of(std::string_view(" \r\n\0", 4)) == std::string_view::npos;
}
