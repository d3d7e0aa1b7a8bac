/*
 * Puts a settable millisecond counter in place of QexUloTime's clock source while an object lives.
 * Each object saves the state it finds and its destructor puts it back, so nested clocks must end
 * in the reverse order of their creation.
 */
#include <qex/QexUloManualClock.h>

#include <atomic>

#include <qex/QexUloTime.h>

namespace {

// The manual clock, read by any thread: atomics.
std::atomic<bool> g_manual{false};
std::atomic<std::int64_t> g_manualMillis{0};

std::int64_t ManualMillis() {
    return g_manualMillis.load(std::memory_order_acquire);
}

} // namespace

QexUloManualClock::QexUloManualClock(std::int64_t startMillis)
    : _wasManual(g_manual.load()), _previousMillis(g_manualMillis.load()) {
    // Stored before the source is installed, so that the new source starts from startMillis and
    // not from an earlier time.
    g_manualMillis.store(startMillis, std::memory_order_release);
    g_manual.store(true, std::memory_order_release);
    QexUloTime::SetClockSource(ManualMillis);
}

QexUloManualClock::~QexUloManualClock() {
    g_manualMillis.store(_previousMillis, std::memory_order_release);
    g_manual.store(_wasManual, std::memory_order_release);
    // Only the outermost clock removes the source. If an outer clock stands at 150 when an inner
    // one starts at 0, the end of the inner one brings back 150 and leaves the source installed.
    if (!_wasManual)
        QexUloTime::SetClockSource(nullptr);
}

void QexUloManualClock::Set(std::int64_t millis) {
    g_manualMillis.store(millis, std::memory_order_release);
}

void QexUloManualClock::Advance(std::int64_t millis) {
    g_manualMillis.fetch_add(millis, std::memory_order_acq_rel);
}
