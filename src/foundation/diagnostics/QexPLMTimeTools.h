#pragma once
// Times written for performance reports.
#include <havrel/HavrelApi.h>
#include <qex/QexTime.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMTimeTools {
public:
    QexPLMTimeTools() = delete;

    // "year:month:day hour:minute:second" in the zone, no field padded: 2024:3:7 9:5:0.
    static QexUnicodeString GetHumanReadableTime(const QexTime& time, QexTz zone);
};
