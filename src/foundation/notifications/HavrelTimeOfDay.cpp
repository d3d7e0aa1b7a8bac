/*
 * Splits one clock reading into hour, minute, second and milliseconds, shifts such a time back
 * within a day and prints it.
 */
#include "HavrelTimeOfDay.h"

#include <cstdio>

#include <qex/QexTime.h>
#include <qex/QexUloTime.h>

HavrelTimeOfDay HavrelTimeOfDay::Now() {
    // One reading serves both the clock fields and the milliseconds, so that they agree.
    const std::int64_t now = QexUloTime::CurrentTimeMillis();
    std::int64_t ms = now % 1000;
    std::int64_t seconds = now / 1000;
    // Division truncates toward zero, so a negative reading needs a borrow: -1 gives ms -1 and
    // seconds 0, corrected to 999 and -1.
    if (ms < 0) {
        ms += 1000;
        --seconds;
    }
    const QexTime time(seconds);
    HavrelTimeOfDay t;
    t.hour = time.GetHour(0);
    t.minute = time.GetMinute(0);
    t.second = time.GetSecond(0);
    t.millis = static_cast<int>(ms);
    return t;
}

HavrelTimeOfDay HavrelTimeOfDay::MinusSeconds(std::int64_t seconds) const {
    constexpr std::int64_t day = 24 * 3600;
    std::int64_t total = (hour * 3600 + minute * 60 + second - seconds) % day;
    // The remainder takes the sign of the total, so 00:00:10 minus 20 seconds gives -10, then
    // 86390, which is 23:59:50.
    if (total < 0)
        total += day;
    HavrelTimeOfDay t;
    t.hour = static_cast<int>(total / 3600);
    t.minute = static_cast<int>(total / 60 % 60);
    t.second = static_cast<int>(total % 60);
    t.millis = millis;
    return t;
}

std::string HavrelTimeOfDay::Text() const {
    char text[32];
    // Zero padding keeps the width fixed for in-range fields, as in 09:05:07:042.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%03d", hour, minute, second, millis);
    return text;
}
