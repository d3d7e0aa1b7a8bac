/*
 * Checks timers against a manual clock: -1 asks for a new timer, an existing number restarts that
 * timer, and a released one gives -1 and leaves the elapsed output alone.
 */
#include <gtest/gtest.h>

#include <qex/QexTimes.h>
#include <qex/QexUloManualClock.h>

namespace {

TEST(QexTimes, TellTheTimeElapsedOnTheClock) {
    QexUloManualClock clock(1000);
    const unsigned int timer = QexResetTimes(-1);
    ASSERT_NE(timer, QexNoTimer);
    EXPECT_NE(QexResetTimes(-1), timer);
    clock.Advance(250);
    std::int64_t cpu = -1, elapsed = -1;
    ASSERT_EQ(QexGetTimes(timer, cpu, elapsed), 0);
    EXPECT_EQ(elapsed, 250);
    // Processor time does not follow the manual clock, so only its sign is checked.
    EXPECT_GE(cpu, 0);

    EXPECT_EQ(QexResetTimes(static_cast<int>(timer)), timer); // restarted
    clock.Advance(5);
    ASSERT_EQ(QexGetTimes(timer, cpu, elapsed), 0);
    EXPECT_EQ(elapsed, 5);

    QexReleaseTimes(timer);
    elapsed = 77;
    EXPECT_EQ(QexGetTimes(timer, cpu, elapsed), -1);
    EXPECT_EQ(elapsed, 77);
}

} // namespace
