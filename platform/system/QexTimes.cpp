/*
 * Keeps the start readings of wall clock and process CPU time per timer id in one locked table.
 * Resetting stores new readings, and asking subtracts them from the current ones without changing
 * the timer. An entry stays until it is released.
 */
#include <qex/QexTimes.h>

#include <ctime>
#include <mutex>
#include <unordered_map>

#include <qex/QexUloTime.h>

namespace {

struct Timer {
    std::int64_t startMs;
    std::clock_t startCpu;
};

struct Timers {
    std::mutex mutex; // guards everything below
    std::unordered_map<unsigned int, Timer> byId;
    unsigned int next = 1;
};

Timers& AllTimers() {
    static Timers timers;
    return timers;
}

} // namespace

unsigned int QexResetTimes(int iTimer) {
    // Both clocks are read before the lock is taken, so waiting for it does not shift the start.
    const Timer now{QexUloTime::CurrentTimeMillis(), std::clock()};
    Timers& timers = AllTimers();
    std::lock_guard lock(timers.mutex);
    const auto it = timers.byId.find(static_cast<unsigned int>(iTimer));
    if (iTimer != -1 && it != timers.byId.end()) {
        it->second = now;
        return it->first;
    }
    unsigned int id = timers.next++;
    // The counter can wrap round, so 0, the reserved id and ids still in use are skipped.
    while (id == QexNoTimer || id == 0 || timers.byId.count(id))
        id = timers.next++;
    timers.byId.emplace(id, now);
    return id;
}

int QexGetTimes(unsigned int iTimer, std::int64_t& oCpuMs, std::int64_t& oElapsedMs) {
    const std::int64_t nowMs = QexUloTime::CurrentTimeMillis();
    const std::clock_t nowCpu = std::clock();
    Timers& timers = AllTimers();
    std::lock_guard lock(timers.mutex);
    const auto it = timers.byId.find(iTimer);
    if (it == timers.byId.end())
        return -1;
    oElapsedMs = nowMs - it->second.startMs;
    // Multiplying by 1000.0 makes the sum floating-point, so fractions of a second survive the
    // division.
    oCpuMs = static_cast<std::int64_t>((nowCpu - it->second.startCpu) * 1000.0 / CLOCKS_PER_SEC);
    return 0;
}

void QexReleaseTimes(unsigned int iTimer) {
    Timers& timers = AllTimers();
    std::lock_guard lock(timers.mutex);
    timers.byId.erase(iTimer);
}
