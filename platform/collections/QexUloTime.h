#pragma once
// The collections library's millisecond clock. Safe from any thread.
#include <cstdint>

class QexUloTime {
public:
    // Milliseconds since 1970-01-01 00:00:00 UTC, or the clock source's time while one is set.
    static std::int64_t CurrentTimeMillis();

    // The clock CurrentTimeMillis answers instead of the system's; null gives the system's back.
    using ClockSource = std::int64_t (*)();
    static void SetClockSource(ClockSource iSource);
};
