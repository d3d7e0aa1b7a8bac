/*
 * Covers the callbacks that run when the process ends. Registered callbacks run in reverse order,
 * each receives the exit code, and a run uses them up. Cases that stay in the process start a run
 * with RunNow and read g_calls; cases that really exit do so in a child process made by
 * EXPECT_EXIT and write to stderr, because the parent cannot see the child's g_calls. The fixture
 * drains the shared list of registrations before and after each case.
 */
#include <gtest/gtest.h>

#include <qex/QexExitCallbacks.h>
#include <qex/QexExitCallbacksTesting.h>

#include <qex/QexTraceCapture.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

std::vector<int> g_calls; // (callback number * 1000 + exit code), in call order

int First(int code) {
    g_calls.push_back(1000 + code);
    return 0;
}
int Second(int code) {
    g_calls.push_back(2000 + code);
    return 0;
}
int Third(int code) {
    g_calls.push_back(3000 + code);
    return 0;
}
int Reregistering(int code) {
    g_calls.push_back(4000 + code);
    QexRegisterExitCallback(&First, 0, nullptr);
    return 0;
}
// Writes what it sees, for the tests that end a process.
int Reporting(int code) {
    // Preset to 0, so the -1 printed for an unknown code must come from QexGetExitCode.
    int known = 0;
    const HRESULT hr = QexGetExitCode(known);
    std::fprintf(stderr, "callback got %d, exit code %s %d\n", code, hr == S_OK ? "known" : "unknown", known);
    return 0;
}

int Printing(int code) {
    std::fprintf(stderr, "printing %d\n", code);
    return 0;
}
// Ends the process itself, from inside the exit run.
int Exiting(int) {
    std::fprintf(stderr, "exiting\n");
    QexExit(9);
}
int Throwing(int) {
    throw std::runtime_error("lost connection");
}
// Registers another callback once the exit has begun.
int LateRegistering(int) {
    const HRESULT hr = QexRegisterExitCallback(&Printing, 0, nullptr);
    std::fprintf(stderr, "late registration %s\n", hr == S_OK ? "kept" : "refused");
    return 0;
}

class QexExitCallbacksTest : public testing::Test {
protected:
    // The automatic run is switched off so that cases trigger runs themselves. g_calls is cleared
    // last because the draining run may still add to it.
    void SetUp() override {
        QexExitCallbacksTesting::SetAutomaticRun(false);
        QexExitCallbacksTesting::RunNow(0);
        g_calls.clear();
    }
    void TearDown() override { QexExitCallbacksTesting::RunNow(0); }
};

TEST_F(QexExitCallbacksTest, RunOnceInReverseOrderOfRegistration) {
    QexExitCallbackHandle h1 = 0, h2 = 0, h3 = 0;
    ASSERT_EQ(QexRegisterExitCallback(&First, 3, &h1), S_OK);
    ASSERT_EQ(QexRegisterExitCallback(&Second, 1, &h2), S_OK);
    ASSERT_EQ(QexRegisterExitCallback(&Third, 0, &h3), S_OK);
    EXPECT_NE(h1, 0);
    EXPECT_NE(h1, h2);
    EXPECT_NE(h2, h3);
    EXPECT_EQ(QexExitCallbacksTesting::RegisteredCount(), 3);

    EXPECT_EQ(QexUnregisterExitCallback(h2), S_OK);
    // A handle is good for one removal; the second attempt fails.
    EXPECT_EQ(QexUnregisterExitCallback(h2), E_FAIL);
    EXPECT_EQ(QexExitCallbacksTesting::RunNow(17), 2);
    // Third and then First, with Second removed: 3000 + 17 and 1000 + 17.
    EXPECT_EQ(g_calls, (std::vector<int>{3017, 1017}));
    EXPECT_EQ(QexExitCallbacksTesting::RunNow(0), 0);
    // The run used h1 up, so it can no longer be unregistered.
    EXPECT_EQ(QexUnregisterExitCallback(h1), E_FAIL);
}

TEST_F(QexExitCallbacksTest, RegistrationDuringARunIsKeptForTheNext) {
    ASSERT_EQ(QexRegisterExitCallback(&Reregistering, 0, nullptr), S_OK);
    EXPECT_EQ(QexExitCallbacksTesting::RunNow(0), 1);
    EXPECT_EQ(QexExitCallbacksTesting::RegisteredCount(), 1);
    EXPECT_EQ(QexExitCallbacksTesting::RunNow(5), 1);
    // The first run gave 4000 + 0; the second reached First with code 5 and gave 1005.
    EXPECT_EQ(g_calls, (std::vector<int>{4000, 1005}));
}

TEST_F(QexExitCallbacksTest, BadArgumentsAndUnknownExitCode) {
    // A non-zero start value shows that a refused registration resets the handle to 0.
    QexExitCallbackHandle h = 7;
    EXPECT_EQ(QexRegisterExitCallback(nullptr, 0, &h), E_INVALIDARG);
    EXPECT_EQ(h, 0);
    int code = 0;
    EXPECT_EQ(QexGetExitCode(code), E_FAIL);
    EXPECT_EQ(code, -1);
}

TEST_F(QexExitCallbacksTest, QexExitRunsTheCallbacksWithTheCode) {
    // QexExit runs the callbacks although SetUp switched the automatic run off; that switch
    // matters for a plain exit.
    EXPECT_EXIT(
        {
            QexRegisterExitCallback(&Reporting, 0, nullptr);
            QexExit(5);
        },
        testing::ExitedWithCode(5), "^callback got 5, exit code known 5\n$");
}

TEST_F(QexExitCallbacksTest, PlainExitRunsThemWithZeroUnlessSwitchedOff) {
    // The callback gets 0 and not 3, and QexGetExitCode fails, since the callbacks do not learn
    // the code given to std::exit.
    EXPECT_EXIT(
        {
            QexExitCallbacksTesting::SetAutomaticRun(true);
            QexRegisterExitCallback(&Reporting, 0, nullptr);
            std::exit(3);
        },
        testing::ExitedWithCode(3), "^callback got 0, exit code unknown -1\n$");
    // The switch set in the first child does not reach this one, so the automatic run is off and
    // nothing is printed.
    EXPECT_EXIT(
        {
            QexRegisterExitCallback(&Reporting, 0, nullptr);
            std::exit(4);
        },
        testing::ExitedWithCode(4), "^$");
}

// Two threads ending the process at once: one exit run, each callback once, one of the codes.
TEST_F(QexExitCallbacksTest, ConcurrentExitsRunTheCallbacksOnce) {
    // Repeated because the overlap of the two exits depends on thread timing.
    for (int round = 0; round < 10; ++round)
        EXPECT_EXIT(
            {
                QexRegisterExitCallback(&Printing, 0, nullptr);
                std::thread other([] { QexExit(7); });
                QexExit(7);
            },
            testing::ExitedWithCode(7), "^printing 7\n$")
            << "round " << round;
}

// A callback that ends the process itself does not cut the run short: the callbacks still due run, and
// the process ends with the code of the first exit.
TEST_F(QexExitCallbacksTest, CallbackCallingQexExitLetsTheOthersRun) {
    // Exiting was registered last and so runs first; its 9 is dropped, and Printing still receives
    // 5.
    EXPECT_EXIT(
        {
            QexRegisterExitCallback(&Printing, 0, nullptr);
            QexRegisterExitCallback(&Exiting, 0, nullptr);
            QexExit(5);
        },
        testing::ExitedWithCode(5), "^exiting\nprinting 5\n$");
}

TEST_F(QexExitCallbacksTest, ThrowingCallbackIsReportedAndTheOthersRun) {
    ASSERT_EQ(QexRegisterExitCallback(&First, 0, nullptr), S_OK);
    ASSERT_EQ(QexRegisterExitCallback(&Throwing, 0, nullptr), S_OK);
    QexTraceCapture capture(false);
    // Throwing runs first and counts as run, so the result is 2, and First still adds 1000 + 2.
    EXPECT_EQ(QexExitCallbacksTesting::RunNow(2), 2);
    EXPECT_EQ(g_calls, (std::vector<int>{1002}));
    EXPECT_EQ(capture.Abends(), (std::vector<std::string>{"exit callback threw: lost connection"}));
}

// Once the process exit has begun a registration would never run: it is refused, with a failed check.
TEST_F(QexExitCallbacksTest, RegistrationAfterTheExitBeganIsRefused) {
    EXPECT_EXIT(
        {
            QexRegisterExitCallback(&LateRegistering, 0, nullptr);
            QexExit(2);
        },
        testing::ExitedWithCode(2), "^Check failed: .*\nlate registration refused\n$");
}

} // namespace
