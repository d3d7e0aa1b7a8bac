/*
 * Splits a time into calendar fields in the caller's zone and joins them through one integer
 * format.
 */
#include <havrel/QexPLMTimeTools.h>

QexUnicodeString QexPLMTimeTools::GetHumanReadableTime(const QexTime& time, QexTz zone) {
    return QexUnicodeString::Format("%d:%d:%d %d:%d:%d", time.GetYear(zone), time.GetMonth(zone),
                                    time.GetDay(zone), time.GetHour(zone), time.GetMinute(zone),
                                    time.GetSecond(zone));
}
