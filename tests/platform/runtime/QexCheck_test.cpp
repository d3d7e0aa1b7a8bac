/*
 * Exercises failed checks through QexCheckCapture, which collects records while it lives. A failed
 * ordinary check returns false to its caller and is recorded; a fatal one throws for a capture
 * that asks for it, and otherwise prints and ends the process. The constructor arguments of the
 * capture decide on printing and throwing, so a case builds the capture it needs before it fails a
 * check.
 */
#include <gtest/gtest.h>

#include <qex/QexCheck.h>
#include <qex/QexCheckCapture.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(QexCheck, FailedCheckIsRecordedAndTheCallerGoesOn) {
    QexCheckCapture capture;
    const int two = 2;
    EXPECT_TRUE(QEX_CHECK(two == 2));
    // Evaluates to the line of the QEX_CHECK below, so nothing may be put between the two
    // statements.
    const int line = __LINE__ + 1;
    const bool held = QEX_CHECK(two == 3);
    EXPECT_FALSE(held);

    const auto failed = capture.Failed();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].condition, "two == 3");
    EXPECT_EQ(failed[0].file, __FILE__);
    EXPECT_EQ(failed[0].line, line);
    EXPECT_TRUE(capture.Fatal().empty());
    capture.Clear();
    EXPECT_TRUE(capture.Failed().empty());
}

TEST(QexCheck, FailedCheckPrintsOneLineUnlessAQuietCaptureLives) {
    {
        // With false the printed line stays, and the failure is recorded as well.
        QexCheckCapture loud(false);
        testing::internal::CaptureStderr();
        QexAssertionFailed("ptr != nullptr", "Some.cpp", 12);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Check failed: ptr != nullptr, file Some.cpp, line 12\n");
        EXPECT_EQ(loud.Failed().size(), 1u);
    }
    {
        QexCheckCapture quiet;
        testing::internal::CaptureStderr();
        QexAssertionFailed("ptr != nullptr", "Some.cpp", 12);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    // Both captures are gone here, so a failure prints again.
    testing::internal::CaptureStderr();
    __IvdAssertionFailed("x", "Other.cpp", 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Check failed: x, file Other.cpp, line 3\n");
}

TEST(QexCheck, NestedCapturesAndThreadsAllReceiveEveryRecord) {
    QexCheckCapture outer;
    // Each failure must land in both captures: 4 threads times 50 checks gives 200 records in
    // each, and a lost record would lower a count.
    QexCheckCapture inner;
    constexpr int kThreads = 4, kChecks = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < kChecks; ++i)
                QexAssertionFailed("racing", "Threads.cpp", i);
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(outer.Failed().size(), static_cast<std::size_t>(kThreads * kChecks));
    EXPECT_EQ(inner.Failed().size(), static_cast<std::size_t>(kThreads * kChecks));
}

TEST(QexCheck, FatalCheckThrowsWhenACaptureAsksForIt) {
    QexCheckCapture capture(true, true);
    // The offset of 2 steps over the try line and must change if the check moves.
    const int line = __LINE__ + 2;
    try {
        QEX_FATAL_CHECK(1 + 1 == 3);
        FAIL() << "the fatal check returned";
    } catch (const QexFatalCheckThrown& thrown) {
        EXPECT_EQ(thrown.record.condition, "1 + 1 == 3");
        EXPECT_EQ(thrown.record.file, __FILE__);
        EXPECT_EQ(thrown.record.line, line);
    }
    // The simple form takes no file or line, so its record has no position to show.
    EXPECT_THROW(QexFatalErrorSimple("0"), QexFatalCheckThrown);
    const auto fatal = capture.Fatal();
    ASSERT_EQ(fatal.size(), 2u);
    EXPECT_EQ(fatal[1].condition, "0");
    EXPECT_EQ(fatal[1].file, "");
    EXPECT_TRUE(capture.Failed().empty());
}

TEST(QexCheckDeathTest, FatalCheckPrintsAndAborts) {
    EXPECT_DEATH(QexFatalError("ipType", "Mask.cpp", 40),
                 "^Fatal check failed: ipType, file Mask.cpp, line 40\n$");
    EXPECT_DEATH(QexFatalErrorSimple("0"), "^Fatal check failed: 0\n$");
    // A capture that does not ask for a throw still lets the process stop.
    EXPECT_DEATH(
        {
            QexCheckCapture quiet;
            QEX_FATAL_CHECK(false);
        },
        "Fatal check failed: false");
}

} // namespace
