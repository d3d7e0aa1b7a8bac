#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <qex/QexStackTrace.h>
#include <qex/QexStackTraceOverride.h>

namespace stackprobe {
// Out of line and exported, so that the capture shows it by its demangled name.
[[gnu::noinline]] std::vector<QexUnicodeString> CaptureHere(int depth) {
    std::vector<QexUnicodeString> frames = QexStackTrace().GetFrames();
    asm volatile("" ::: "memory"); // keep this frame: no tail call into the capture
    return depth > 0 ? frames : std::vector<QexUnicodeString>();
}
} // namespace stackprobe

namespace {

class QexStackTraceTest : public testing::Test {
protected:
    void TearDown() override { QexStackTraceOverride::Reset(); }
};

TEST_F(QexStackTraceTest, CapturesTheCallerFirstWithDemangledNames) {
    const std::vector<QexUnicodeString> frames = stackprobe::CaptureHere(1);
    ASSERT_FALSE(frames.empty());
    // The capture's own frame is left out.
    EXPECT_TRUE(frames.front().StartsWith("stackprobe::CaptureHere(int)+0x")) << frames.front().str();
    EXPECT_NE(frames.front().Search(" ("), -1) << frames.front().str();
    for (const QexUnicodeString& frame : frames)
        EXPECT_LE(frame.GetLengthInByte(), QexStackTrace::MaxFrameText);
}

TEST_F(QexStackTraceTest, AStackSeenBeforeGivesTheSameFramesWhileOtherStacksDiffer) {
    // The second capture from each site reads the frame texts the first one looked up.
    std::vector<std::vector<QexUnicodeString>> captures;
    for (int i = 0; i < 4; ++i)
        captures.push_back(i % 2 ? stackprobe::CaptureHere(1) : stackprobe::CaptureHere(2));
    EXPECT_EQ(captures[0], captures[2]);
    EXPECT_EQ(captures[1], captures[3]);
    ASSERT_FALSE(captures[0].empty());
    EXPECT_NE(captures[0][1], captures[1][1]); // the call sites differ by their offsets
}

TEST_F(QexStackTraceTest, GivesInjectedFramesCutToTheBoundWithoutSplittingACharacter) {
    const std::string cut(1023, 'x');
    QexStackTraceOverride::Set({"QexPLMAdapter::Query()", cut + "\xC3\xA9" + "tail", std::string(1024, 'y')});
    const std::vector<QexUnicodeString> frames = QexStackTrace().GetFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], "QexPLMAdapter::Query()");
    EXPECT_EQ(frames[1].str(), cut);
    EXPECT_EQ(frames[2].str(), std::string(1024, 'y'));

    QexStackTraceOverride::Set({});
    EXPECT_TRUE(QexStackTrace().GetFrames().empty());
    QexStackTraceOverride::Reset();
    EXPECT_FALSE(QexStackTrace().GetFrames().empty());
}

TEST_F(QexStackTraceTest, PrintsOneFrameALineOnStandardOutput) {
    QexStackTraceOverride::Set({"A::f()", "main"});
    testing::internal::CaptureStdout();
    QexStackTrace().Print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "A::f()\nmain\n");
}

} // namespace
