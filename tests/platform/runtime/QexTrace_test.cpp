#include <gtest/gtest.h>

#include <qex/QexEnvOverride.h>
#include <qex/QexTrace.h>
#include <qex/QexTraceCapture.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(QexTrace, CaptureEntriesDecideActivityAndLevel) {
    struct Case {
        const char* entry; // named by the capture, or null
        int channelLevel;  // the level the channel is made with
        int lineLevel;
        bool written;
    };
    const Case cases[] = {
        {nullptr, 0, 0, false},          // not named
        {"Other", 0, 0, false},          // another channel
        {"TestChannel", 0, 0, true},     // plain name: the channel's own level
        {"TestChannel", 1, 3, false},    // made at 1, line at 3
        {" TestChannel:3 ", 1, 3, true}, // configured at 3
        {"TestChannel:3", 1, 4, false},
        {"TestChannel:x", 2, 2, true}, // a bad level counts as the plain name
        {"TestChannel:x", 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry ? c.entry : "(none)") + " made at " +
                     std::to_string(c.channelLevel) + ", line at " + std::to_string(c.lineLevel));
        const QexTrace channel("TestChannel", "Traces QexPLMItfTrace", "STDERR", 1024, c.channelLevel);
        QexTraceCapture capture(false, {c.entry});
        EXPECT_EQ(channel.IsActive(c.lineLevel), c.written);
        EXPECT_EQ(channel.IsActive(), c.entry && std::string(c.entry) != "Other");
        channel.Write("a line", c.lineLevel);
        const auto lines = capture.Lines();
        ASSERT_EQ(lines.size(), c.written ? 1u : 0u);
        if (c.written) {
            EXPECT_EQ(lines[0].channel, "TestChannel");
            EXPECT_EQ(lines[0].text, "a line");
            EXPECT_EQ(lines[0].level, c.lineLevel);
        }
    }
}

TEST(QexTrace, HighestLevelAmongEntriesWins) {
    const QexTrace channel("Stacked", "Traces", "STDERR", 1024, 0);
    QexTraceCapture low(false, {"Stacked:1"});
    QexTraceCapture high(false, {"Stacked:5", "Stacked"});
    EXPECT_TRUE(channel.IsActive(5));
    EXPECT_FALSE(channel.IsActive(6));
}

TEST(QexTrace, LinesGoToStandardErrorUnlessQuiet) {
    const QexTrace channel("DicoTraces", "Traces QexPLMItfTrace");
    {
        QexTraceCapture loud(false, {"DicoTraces"}, false);
        testing::internal::CaptureStderr();
        channel.Printf("order %d -> %s", 3, "name");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[DicoTraces] order 3 -> name\n");
        ASSERT_EQ(loud.Lines().size(), 1u);
        EXPECT_EQ(loud.Lines()[0].text, "order 3 -> name");
    }
    QexTraceCapture quiet(false, {"DicoTraces"});
    testing::internal::CaptureStderr();
    channel.Write("silent");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(quiet.Lines().size(), 1u);
}

// The answer for a channel nothing names is cached in one word: it must follow every sink that comes
// and goes, nested or not, and a sink that names no channel must not switch any on.
TEST(QexTrace, ActivityFollowsSinksComingAndGoing) {
    const QexTrace channel("Flip", "Traces");
    EXPECT_FALSE(channel.IsActive());
    {
        QexTraceCapture noChannels(true);
        EXPECT_FALSE(channel.IsActive());
        {
            QexTraceCapture outer(false, {"Flip"});
            EXPECT_TRUE(channel.IsActive(0));
            EXPECT_FALSE(channel.IsActive(3));
            {
                QexTraceCapture inner(false, {"Flip:3"});
                EXPECT_TRUE(channel.IsActive(3));
            }
            EXPECT_TRUE(channel.IsActive(0));
            EXPECT_FALSE(channel.IsActive(3));
        }
        EXPECT_FALSE(channel.IsActive());
    }
    EXPECT_FALSE(channel.IsActive());
    QexTraceCapture again(false, {"Flip"});
    EXPECT_TRUE(channel.IsActive());
}

// Questions asked on other threads while sinks come and go see one of the two exact answers, and the
// last answer once every sink is gone is "inactive".
TEST(QexTrace, QuestionsRaceSinksComingAndGoing) {
    const QexTrace named("Raced", "Traces");
    const QexTrace other("NeverNamed", "Traces");
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> askers;
    for (int t = 0; t < 4; ++t)
        askers.emplace_back([&] {
            while (!stop.load()) {
                named.IsActive();
                if (other.IsActive())
                    wrong.fetch_add(1);
            }
        });
    for (int i = 0; i < 2000; ++i) {
        QexTraceCapture capture(false, {"Raced"});
        EXPECT_TRUE(named.IsActive());
    }
    stop.store(true);
    for (std::thread& t : askers)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_FALSE(named.IsActive());
}

TEST(QexTrace, VariableNamesChannelsWithOptionalLevels) {
    if (!QexEnvOverride::Set("QEX_TRACE_CHANNELS", " Alpha , Beta:2,Gamma:bad,,"))
        GTEST_SKIP() << "needs a process of its own (QEX_TRACE_CHANNELS already read)";
    QexTraceCapture capture(false); // keeps standard error quiet
    const QexTrace alpha("Alpha", "d", "STDERR", 1024, 1);
    const QexTrace beta("Beta", "d");
    const QexTrace gamma("Gamma", "d");
    const QexTrace delta("Delta", "d");
    EXPECT_TRUE(alpha.IsActive(1));
    EXPECT_FALSE(alpha.IsActive(2));
    EXPECT_TRUE(beta.IsActive(2));
    EXPECT_FALSE(beta.IsActive(3));
    EXPECT_TRUE(gamma.IsActive(0));
    EXPECT_FALSE(delta.IsActive());
}

} // namespace
