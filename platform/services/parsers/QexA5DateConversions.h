#pragma once
// Answer-parser helpers used outside the parsers: the date text of the answers, and the status a parsed
// identifier carries.
#include <cstdint>

namespace QexA5 {

// "YYYY/MM/DD@HH:MM:SS" or "YYYY/MM/DD" (UTC) as seconds since 1970; -1 for a null or unreadable text.
std::int64_t convert_date_ISOA8601_WITH_SLASH_AROBASE(const char* iText);

} // namespace QexA5

struct QexA5TCLIdentifierStatus {
    enum eError : int { eDefault = 1, eBroken = 2 };
};
