#include <gtest/gtest.h>

#include <qex/QexCheckCapture.h>
#include <qex/QexUloManualClock.h>
#include <qex/QexUloSR.h>

#include <havrel/QexAsyncLatency.h>
#include <havrel/QexAsyncXZUQRequestLatency.h>
#include <havrel/QexAsyncXZUQRequestParserListenerLatency.h>

namespace {

// Generation finishes at 10,000 ms; parsing starts at 11,000 and ends at 11,400 with the given chunks
// (each 150 / chunks ms long) and the server's 300 ms.
struct Parsing {
    int chunks;
    std::int64_t serverElapse;
};

QexUloSR<QexAsyncXZUQRequestLatency> Parse(QexUloManualClock& clock, Parsing run) {
    QexUloSR<QexAsyncXZUQRequestLatency> probe;
    probe.Attach(new QexAsyncXZUQRequestLatency);
    clock.Set(10000);
    probe->NotifyRequestGenerationFinished();
    QexUloSR<QexAsyncXZUQRequestParserListenerLatency> listener;
    listener.Attach(new QexAsyncXZUQRequestParserListenerLatency(probe.Get()));
    clock.Set(11000);
    listener->HandleParsingStarted();
    for (int i = 0; i < run.chunks; ++i) {
        listener->HandleParsingStartedChunck();
        clock.Advance(150 / run.chunks);
        listener->HandleParsingFinishedChunck();
    }
    clock.Set(11400);
    listener->HandleParsingFinished(11400, run.serverElapse, 3);
    return probe;
}

TEST(QexAsyncXZUQRequestLatency, PublishesTheWaitPerChunk) {
    // Windows far apart, so each case's sample starts a window of its own.
    struct Case {
        Parsing run;
        double sample;
    };
    const Case cases[] = {{{1, 300}, 700}, {{2, 300}, 475}};
    std::int64_t base = 1000 * QexAsyncLatency::kAvailabilityMs;
    for (const Case& c : cases) {
        QexUloManualClock clock(0);
        auto probe = Parse(clock, c.run);
        // The estimate's window is read at the time of the sample.
        clock.Set(base += 10 * QexAsyncLatency::kAvailabilityMs);
        ASSERT_EQ(probe->PublishLatency(), S_OK);
        double mean = 0;
        ASSERT_EQ(QexAsyncLatency::s().GetLatency(mean), S_OK);
        EXPECT_EQ(mean, c.sample);
    }
}

TEST(QexAsyncXZUQRequestLatency, NothingToPublishForANegativeWait) {
    QexUloManualClock clock(0);
    auto probe = Parse(clock, {1, 5000});
    EXPECT_EQ(probe->PublishLatency(), S_FALSE);
    auto none = Parse(clock, {0, 0});
    EXPECT_EQ(none->PublishLatency(), S_FALSE); // no chunk: no per-chunk time
}

} // namespace
