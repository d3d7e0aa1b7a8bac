/*
 * Checks the running mean of latency samples, which is kept for a limited time window and then
 * started afresh. The estimator is a single object shared by the process, so the tests drive time
 * with a manual clock and keep their windows apart instead of resetting it.
 */
#include <gtest/gtest.h>

#include <qex/QexUloManualClock.h>

#include <havrel/QexAsyncLatency.h>

namespace {

// Every case starts a window of its own far after any earlier one (the estimator is process-wide).
class QexAsyncLatencyTest : public ::testing::Test {
protected:
    // The clock takes the present value of start before the body moves it on, so the first test
    // begins at 100 availability periods, the next at 110, and so on.
    QexAsyncLatencyTest() : clock(start) { start += 10 * QexAsyncLatency::kAvailabilityMs; }
    static inline std::int64_t start = 100 * QexAsyncLatency::kAvailabilityMs;
    QexUloManualClock clock;
    QexAsyncLatency& latency = QexAsyncLatency::s();
};

TEST_F(QexAsyncLatencyTest, KeepsTheMeanOfItsWindow) {
    ASSERT_EQ(latency.AddNewLatency(120), S_OK);
    double mean = 0;
    ASSERT_EQ(latency.GetLatency(mean), S_OK);
    EXPECT_EQ(mean, 120);
    EXPECT_EQ(latency.GetSampleCount(), 1);
    EXPECT_TRUE(latency.IsLatencyAvailable());

    clock.Advance(1000);
    ASSERT_EQ(latency.AddNewLatency(180), S_OK);
    latency.GetLatency(mean);
    EXPECT_EQ(mean, 150);
    EXPECT_EQ(latency.GetSampleCount(), 2);

    // A negative latency is refused and changes neither the mean, (120 + 180) / 2 = 150, nor the
    // count.
    EXPECT_EQ(latency.AddNewLatency(-1), E_FAIL);
    latency.GetLatency(mean);
    EXPECT_EQ(mean, 150);
    EXPECT_EQ(latency.GetSampleCount(), 2);

    clock.Advance(11 * 60 * 1000); // past the window: a new one starts with the sample
    ASSERT_EQ(latency.AddNewLatency(40), S_OK);
    latency.GetLatency(mean);
    EXPECT_EQ(mean, 40);
    EXPECT_EQ(latency.GetSampleCount(), 1);
}

TEST_F(QexAsyncLatencyTest, AnOldWindowIsNoLongerAvailable) {
    ASSERT_EQ(latency.AddNewLatency(10), S_OK);
    // The limit is inclusive: a window exactly this old still counts, one millisecond more ends
    // it. A failing GetLatency leaves the caller's value alone, hence the -1.
    clock.Advance(QexAsyncLatency::kAvailabilityMs);
    EXPECT_TRUE(latency.IsLatencyAvailable());
    clock.Advance(1);
    EXPECT_FALSE(latency.IsLatencyAvailable());
    double mean = -1;
    EXPECT_EQ(latency.GetLatency(mean), E_FAIL);
    EXPECT_EQ(mean, -1);
}

} // namespace
