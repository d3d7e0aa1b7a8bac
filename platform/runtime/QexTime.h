#pragma once
// A time: 64-bit seconds since 1970-01-01 00:00:00 UTC, no separate "valuated" flag.
#include <compare>
#include <cstdint>
#include <ctime>

// Offset in seconds east of UTC; 0 is UTC.
using QexTz = std::int32_t;

class QexTime {
public:
    QexTime() = default;
    explicit QexTime(std::int64_t seconds) : _seconds(seconds) {}
    static QexTime FromTimeT(std::time_t t) { return QexTime(static_cast<std::int64_t>(t)); }
    static QexTime Now();
    static QexTime Zero() { return QexTime(0); }
    // From calendar fields in a zone; false (and no change) when a field is out of range.
    static bool FromFields(int year, int month, int day, int hour, int minute, int second, QexTime& out,
                           QexTz zone = 0);

    std::int64_t GetSeconds() const { return _seconds; }
    void SetSeconds(std::int64_t seconds) { _seconds = seconds; }

    int GetYear(QexTz zone = 0) const;
    int GetMonth(QexTz zone = 0) const; // 1-12
    int GetDay(QexTz zone = 0) const;   // 1-31
    int GetHour(QexTz zone = 0) const;
    int GetMinute(QexTz zone = 0) const;
    int GetSecond(QexTz zone = 0) const;

    friend bool operator==(const QexTime&, const QexTime&) = default;
    friend auto operator<=>(const QexTime&, const QexTime&) = default;

private:
    struct Fields {
        int year, month, day, hour, minute, second;
    };
    Fields Split(QexTz zone) const;
    std::int64_t _seconds = 0;
};
