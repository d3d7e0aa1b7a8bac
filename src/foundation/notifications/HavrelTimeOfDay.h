#pragma once
// The time of day of the notifications, read once from the platform clock, and its
// "HH:MM:SS:mmm" form.
#include <cstdint>
#include <string>

struct HavrelTimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millis = 0;

    // Now, on the platform clock (a test's manual clock while one is alive).
    static HavrelTimeOfDay Now();
    // This time moved back by whole seconds, wrapping around midnight; the milliseconds stay.
    HavrelTimeOfDay MinusSeconds(std::int64_t seconds) const;
    std::string Text() const;
};
