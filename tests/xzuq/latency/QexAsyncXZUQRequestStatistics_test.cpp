/*
 * Checks how the statistics of one request are gathered and written as JSON. A task listener and a
 * parser listener each fill their own part of a QexAsyncXZUQRequestStatistics object, while the
 * request itself reports when its generation is finished. The times come from a manual clock, so
 * the durations in the JSON can be worked out by hand. The task listener also enforces the order
 * of its events: an "ed" event needs its "ing" event first, and an "ing" event may not come twice.
 */
#include <gtest/gtest.h>

#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexUloJson.h>
#include <qex/QexUloJsonObject.h>
#include <qex/QexUloManualClock.h>
#include <qex/QexUloSR.h>

#include <havrel/QexAsyncXZUQRequestParserListener.h>
#include <havrel/QexAsyncXZUQRequestStatistics.h>
#include <havrel/QexAsyncXZUQRequestTaskListener.h>

namespace {

TEST(QexAsyncXZUQRequestTaskListener, RefusesEventsOutOfOrder) {
    QexCheckCapture checks;
    QexUloSR<QexAsyncTaskStatistics> statistics;
    statistics.Attach(new QexAsyncTaskStatistics);
    QexUloSR<QexAsyncXZUQRequestTaskListener> listener;
    listener.Attach(new QexAsyncXZUQRequestTaskListener(statistics.Get(), "r"));
    QexAsyncTaskContextBase_NG context;
    // Nothing has been started yet, so both closing events are refused. With the two repeated
    // starts below, that makes four refusals and four failed checks.
    EXPECT_EQ(listener->HandleTaskProgressed(&context), E_UNEXPECTED);
    EXPECT_EQ(listener->HandleTaskCompleted(&context), E_UNEXPECTED);
    EXPECT_EQ(listener->HandleTaskProgressing(&context), S_OK);
    EXPECT_EQ(listener->HandleTaskProgressing(&context), E_UNEXPECTED);
    // Completing is accepted although the progressing step was never closed; the order is kept for
    // each pair of events by itself.
    EXPECT_EQ(listener->HandleTaskCompleting(&context), S_OK);
    EXPECT_EQ(listener->HandleTaskCompleting(&context), E_UNEXPECTED);
    EXPECT_EQ(checks.Failed().size(), 4u);

    QexUloSR<QexAsyncXZUQRequestTaskListener> idle;
    // Without a statistics object the listener accepts the same event that was refused above, and
    // raises no check.
    idle.Attach(new QexAsyncXZUQRequestTaskListener(nullptr, "none"));
    EXPECT_EQ(idle->HandleTaskProgressed(&context), S_OK); // nothing to keep: nothing checked
}

TEST(QexAsyncXZUQRequestStatistics, WritesTheRequestsLifeAsOneObject) {
    QexUloManualClock clock(1000);
    QexUloSR<QexAsyncXZUQRequestStatistics> statistics;
    statistics.Attach(new QexAsyncXZUQRequestStatistics);
    statistics->SetName("query_7");
    statistics->SetxZUQRequestType(xZUQRequest::Bus);
    statistics->SetxZUQRequestMode(xZUQRequest::Query);
    statistics->SetInputObjectCount(12);

    QexUloSR<QexAsyncXZUQRequestTaskListener> tasks;
    // Both listeners write into parts that belong to the statistics object, so the JSON read from
    // it at the end holds what they recorded.
    tasks.Attach(new QexAsyncXZUQRequestTaskListener(statistics->GetTaskStatistics(), "query_7"));
    QexUloSR<QexAsyncXZUQRequestParserListener> parsing;
    parsing.Attach(new QexAsyncXZUQRequestParserListener(statistics->GetParserStatistics()));
    QexAsyncTaskContextBase_NG context;
    // The identifier is written as the hexadecimal form of its 16 bytes: the character "0" is byte
    // 30 and "f" is byte 66, so the JSON text starts with 3031 and ends with 6566.
    context.SetTaskId(QexUuid::FromBytes("0123456789abcdef"));
    tasks->HandleTaskScheduled(&context);
    clock.Set(1010);
    tasks->HandleTaskRunning(&context);
    clock.Set(1030);
    statistics->NotifyRequestGenerationFinished();
    clock.Set(1100);
    parsing->HandleParsingStarted();
    parsing->HandleParsingStartedChunck();
    clock.Set(1110);
    parsing->HandleParsingFinishedChunck();
    // The end of parsing is passed as an argument, 1120, while the clock still stands at 1110. The
    // 50 is the time spent by the server and the 4 the number of results, which comes back as
    // resultObjectCount.
    parsing->HandleParsingFinished(1120, 50, 4);
    clock.Set(1130);
    tasks->HandleTaskProgressing(&context);
    clock.Set(1135);
    tasks->HandleTaskProgressed(&context);
    tasks->HandleTaskCompleting(&context);
    clock.Set(1140);
    tasks->HandleTaskCompleted(&context);

    QexUloJsonObject json;
    ASSERT_EQ(statistics->GetJson(json), S_OK);
    QexUnicodeString text;
    // The printed text serves only as the message shown if elapseDetails is absent.
    ASSERT_EQ(QexUloJson::PrettyPrint(json, text), S_OK);
    QexUnicodeString value;
    EXPECT_EQ(json.GetString("taskId", value), S_OK);
    EXPECT_EQ(value, "30313233343536373839616263646566");
    EXPECT_FALSE(json.HasMember("builtBy"));
    json.GetString("xZUQRequestType", value);
    // The mode comes before the type, whatever the order of the setters; no setter called here
    // supplies the last word.
    EXPECT_EQ(value, "Query Bus OnServer");
    json.GetString("xZUQRequestId", value);
    EXPECT_EQ(value, "query_7");
    std::int64_t n = 0;
    json.GetLong("resultObjectCount", n);
    EXPECT_EQ(n, 4);
    QexUloJsonObject details;
    ASSERT_EQ(json.GetObject("elapseDetails", details), S_OK) << text.str();
    details.GetLong("networkElapseEstimated", n);
    // Time from the end of generation to the start of parsing, less the server's own share: 1100 -
    // 1030 - 50 = 20 ms.
    EXPECT_EQ(n, 1100 - 1030 - 50);
    details.GetLong("latencyEstimated", n);
    EXPECT_EQ(n, 10);
    EXPECT_FALSE(details.HasMember("httpAndNetwork")); // no exchange was told
    QexUloJsonObject lifeCycle;
    ASSERT_EQ(json.GetObject("lifeCycle", lifeCycle), S_OK);
    lifeCycle.GetLong("elapse", n);
    EXPECT_EQ(n, 130);

    QexCheckCapture checks;
    // The object is passed to itself because the argument plays no part: the call answers
    // E_NOTIMPL and raises a check. The message is compared letter for letter, so it can only be
    // changed together with this text.
    EXPECT_EQ(statistics->AddStatistics(*statistics), E_NOTIMPL);
    ASSERT_EQ(checks.Failed().size(), 1u);
    EXPECT_EQ(checks.Failed()[0].condition,
              "***ERROR*** QexAsyncXZUQRequestStatistics::AddStatistics is not implemeted");
}

} // namespace
