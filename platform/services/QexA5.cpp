#include <qex/QexA5.h>

#include <qex/QexA5ValueText.h>

QexTime QexA5::convert_date_ISOA8601_WITH_SLASH_AROBASE(const char* text) {
    // The same reading as the answers' dates.
    std::int64_t seconds = 0;
    return QexTime(text && QexA5ValueText::ReadDate(text, seconds) ? seconds : -1);
}
