/*
 * Reads a date, with or without a time, from fixed character positions and hands the fields to
 * QexTime, which decides whether they are in range.
 */
#include <qex/QexA5.h>

#include <cstring>

namespace {

// Reads exactly width decimal digits at text[at]; false when one is not a digit.
bool ReadDigits(const char* text, std::size_t at, std::size_t width, int& out) {
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    // Written only when all digits are good; "2024" builds up as 2, 20, 202, 2024.
    out = value;
    return true;
}

} // namespace

QexTime QexA5::convert_date_ISOA8601_WITH_SLASH_AROBASE(const char* text) {
    const QexTime unreadable(-1);
    if (!text)
        return unreadable;
    // The exact length is settled first, so the fixed offsets below stay inside the text.
    const std::size_t length = std::strlen(text);
    if (length != 10 && length != 19)
        return unreadable;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 0, 4, year) || text[4] != '/' || !ReadDigits(text, 5, 2, month) || text[7] != '/' ||
        !ReadDigits(text, 8, 2, day))
        return unreadable;
    // For a date alone the time fields keep their 0, which gives midnight.
    if (length == 19 &&
        (text[10] != '@' || !ReadDigits(text, 11, 2, hour) || text[13] != ':' ||
         !ReadDigits(text, 14, 2, minute) || text[16] != ':' || !ReadDigits(text, 17, 2, second)))
        return unreadable;
    QexTime out;
    if (!QexTime::FromFields(year, month, day, hour, minute, second, out))
        return unreadable;
    return out;
}
