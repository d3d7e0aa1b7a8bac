#pragma once
// A manual clock for tests: while it is alive, QexUloTime::CurrentTimeMillis answers its time, which
// moves only when the test moves it. Its destruction gives back the clock that was in force before.
// It may be read from any thread.
#include <cstdint>

class QexUloManualClock {
public:
    explicit QexUloManualClock(std::int64_t startMillis = 0);
    ~QexUloManualClock();
    QexUloManualClock(const QexUloManualClock&) = delete;
    QexUloManualClock& operator=(const QexUloManualClock&) = delete;

    void Set(std::int64_t millis);
    void Advance(std::int64_t millis);

private:
    bool _wasManual;
    std::int64_t _previousMillis;
};
