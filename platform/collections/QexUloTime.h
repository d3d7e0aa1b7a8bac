#pragma once
// The collections library's millisecond clock. Safe from any thread.
#include <cstdint>

class QexUloTime {
public:
    // Milliseconds since 1970-01-01 00:00:00 UTC; a test's manual clock while one is alive.
    static std::int64_t CurrentTimeMillis();
};
