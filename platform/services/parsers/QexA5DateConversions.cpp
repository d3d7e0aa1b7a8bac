/*
 * Reads an answer's date text as seconds, giving -1 for null or unreadable text alike.
 */
#include <qex/QexA5DateConversions.h>

#include <qex/QexA5ValueText.h>

namespace QexA5 {

std::int64_t convert_date_ISOA8601_WITH_SLASH_AROBASE(const char* text) {
    std::int64_t seconds = 0;
    return text && QexA5ValueText::ReadDate(text, seconds) ? seconds : -1;
}

} // namespace QexA5
