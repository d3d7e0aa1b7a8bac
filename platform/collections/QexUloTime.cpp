/*
 * Gives the time from a replaceable function or the system clock; the atomic pointer is loaded
 * once per call, so the source tested is the one called.
 */
#include <qex/QexUloTime.h>

#include <atomic>
#include <chrono>

namespace {
std::atomic<QexUloTime::ClockSource> g_source{nullptr}; // read by any thread
} // namespace

std::int64_t QexUloTime::CurrentTimeMillis() {
    if (const ClockSource source = g_source.load(std::memory_order_acquire))
        return source();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void QexUloTime::SetClockSource(ClockSource source) {
    g_source.store(source, std::memory_order_release);
}
