/*
 * Converts between 64-bit seconds since 1970 and calendar fields in a zone. FromFields gets a day
 * number from DaysFromCivil, and Split goes the other way through CivilFromDays; both take a day
 * as 86400 seconds. Each getter runs the whole Split and keeps one field.
 */
#include <qex/QexTime.h>

#include <qex/QexUloTime.h>

namespace {

// Days from civil date and back (proleptic Gregorian), valid over the whole 64-bit range we use.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so that the leap day comes last; January and February belong to
    // the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: y is 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 -
    // 719468 gives day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Plain division rounds towards zero; this rounds down, so second -1 falls on day -1 and not
    // on day 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

QexTime QexTime::Now() {
    // On the collections clock, so that a test's manual clock drives it too.
    const std::int64_t ms = QexUloTime::CurrentTimeMillis();
    return QexTime(FloorDiv(ms, 1000));
}

bool QexTime::FromFields(int year, int month, int day, int hour, int minute, int second, QexTime& out,
                         QexTz zone) {
    // Second 60 is accepted and runs over: 23:59:60 gives the same time as 00:00:00 of the next
    // day.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 60)
        return false;
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    std::int64_t y;
    unsigned m, d;
    // DaysFromCivil runs past the end of a short month, so 30 February 2023 comes back as 2 March
    // and the comparison fails.
    CivilFromDays(days, y, m, d);
    if (static_cast<int>(m) != month || static_cast<int>(d) != day)
        return false; // 31 April and the like
    out = QexTime(days * 86400 + hour * 3600 + minute * 60 + second - zone);
    return true;
}

QexTime::Fields QexTime::Split(QexTz zone) const {
    // Days and seconds of the day are split before the zone is added, so that no sum can overflow.
    std::int64_t days = FloorDiv(_seconds, 86400);
    std::int64_t rest = (_seconds % 86400 + 86400) % 86400 + zone;
    // The zone can push rest out of the day. At 00:30 UTC with zone -3600, rest is -1800, shift is
    // -1 and rest becomes 84600, which is 23:30 on the day before.
    const std::int64_t shift = FloorDiv(rest, 86400);
    days += shift;
    rest -= shift * 86400;
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    return {static_cast<int>(y),
            static_cast<int>(m),
            static_cast<int>(d),
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

int QexTime::GetYear(QexTz zone) const {
    return Split(zone).year;
}
int QexTime::GetMonth(QexTz zone) const {
    return Split(zone).month;
}
int QexTime::GetDay(QexTz zone) const {
    return Split(zone).day;
}
int QexTime::GetHour(QexTz zone) const {
    return Split(zone).hour;
}
int QexTime::GetMinute(QexTz zone) const {
    return Split(zone).minute;
}
int QexTime::GetSecond(QexTz zone) const {
    return Split(zone).second;
}
