/*
 * Checks that a manual clock takes over the time QexUloTime reports for as long as it lives, and
 * that clocks nest: destroying the inner one brings back the outer one with its advanced time,
 * then the system clock.
 */
#include <gtest/gtest.h>

#include <qex/QexUloManualClock.h>
#include <qex/QexUloTime.h>

namespace {

TEST(QexUloTime, ManualClocksMoveOnlyWhenToldAndGiveBackThePreviousClock) {
    {
        QexUloManualClock outer(1000);
        EXPECT_EQ(QexUloTime::CurrentTimeMillis(), 1000);
        outer.Advance(250);
        EXPECT_EQ(QexUloTime::CurrentTimeMillis(), 1250);
        {
            QexUloManualClock inner(5);
            EXPECT_EQ(QexUloTime::CurrentTimeMillis(), 5);
        }
        EXPECT_EQ(QexUloTime::CurrentTimeMillis(), 1250);
        outer.Set(-3);
        EXPECT_EQ(QexUloTime::CurrentTimeMillis(), -3);
    }
    // The system clock again: milliseconds since 1970, so well past 2020-01-01.
    EXPECT_GT(QexUloTime::CurrentTimeMillis(), 1577836800000);
}

} // namespace
