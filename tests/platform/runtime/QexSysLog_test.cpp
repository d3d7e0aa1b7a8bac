#include <gtest/gtest.h>

#include <qex/QexSysLog.h>
#include <qex/QexTraceCapture.h>

#include <string>
#include <thread>

namespace {

TEST(QexSysLog, AbendMessageIsRecordedAndPrinted) {
    {
        QexTraceCapture quiet(false);
        testing::internal::CaptureStderr();
        QexSysLogAbend("***ERROR*** unknown type");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(quiet.Abends().size(), 1u);
        EXPECT_EQ(quiet.Abends()[0], "***ERROR*** unknown type");
    }
    testing::internal::CaptureStderr();
    QexSysLogAbend("***ERROR*** unknown type");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "***ERROR*** unknown type\n");
}

TEST(QexSysLog, ErrorLogRecordCollectsItsFields) {
    QexTraceCapture capture(false);
    QexSysErrLogExAddField("ignored", "outside a record");
    QexSysErrLogExEnd();
    QexSysErrLogExBegin("PLMComponentAccessServerError", 2, "first", "second");
    QexSysErrLogExAddField("Server error content", "disk full");
    QexSysErrLogExEnd();
    // A record left open is written when the next one begins.
    QexSysErrLogExBegin("Open", 1, "a", "b");
    QexSysErrLogExBegin("Next", 3, "c", "d");
    QexSysErrLogExEnd();

    const auto log = capture.ErrorLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].name, "PLMComponentAccessServerError");
    EXPECT_EQ(log[0].severity, 2);
    EXPECT_EQ(log[0].text1, "first");
    EXPECT_EQ(log[0].text2, "second");
    ASSERT_EQ(log[0].fields.size(), 1u);
    EXPECT_EQ(log[0].fields[0].first, "Server error content");
    EXPECT_EQ(log[0].fields[0].second, "disk full");
    EXPECT_EQ(log[1].name, "Open");
    EXPECT_EQ(log[2].name, "Next");
    EXPECT_TRUE(log[2].fields.empty());
}

TEST(QexSysLog, RecordsOfTwoThreadsDoNotMix) {
    QexTraceCapture capture(false);
    auto writer = [](const char* name) {
        for (int i = 0; i < 100; ++i) {
            QexSysErrLogExBegin(name, 1, "", "");
            QexSysErrLogExAddField("owner", name);
            QexSysErrLogExEnd();
        }
    };
    std::thread a(writer, "A"), b(writer, "B");
    a.join();
    b.join();
    const auto log = capture.ErrorLog();
    ASSERT_EQ(log.size(), 200u);
    for (const auto& r : log) {
        ASSERT_EQ(r.fields.size(), 1u);
        EXPECT_EQ(r.fields[0].second, r.name);
    }
}

TEST(QexSysLog, ErrorLogLineOnStandardError) {
    QexTraceCapture loud(false, {}, false);
    testing::internal::CaptureStderr();
    QexSysErrLogExBegin("Name", 2, "t1", "t2");
    QexSysErrLogExAddField("f", "v");
    QexSysErrLogExEnd();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "SysErrLog Name severity 2: t1 t2; f = v\n");
}

// A text from a server may hold a line feed: written as it stands it would forge a second record. Every
// control character is escaped (and the escape character itself), so that one record stays one line.
TEST(QexSysLog, ControlCharactersAreEscapedInEveryRecord) {
    QexTraceCapture loud(false, {}, false);
    testing::internal::CaptureStderr();
    QexSysLogAbend("failed\nSysErrLog Forged severity 1: x");
    QexSysErrLogExBegin("Name\t", 2, "a\r\nb", "c\\n");
    QexSysErrLogExAddField("f\x01", "v\x1b[31m\x7f");
    QexSysErrLogExEnd();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "failed\\nSysErrLog Forged severity 1: x\n"
              "SysErrLog Name\\t severity 2: a\\r\\nb c\\\\n; f\\x01 = v\\x1B[31m\\x7F\n");
    // The capture keeps the texts as given.
    EXPECT_EQ(loud.Abends()[0], "failed\nSysErrLog Forged severity 1: x");
    // A message's own final line feed is not part of its text.
    testing::internal::CaptureStderr();
    QexSysLogAbend("ends with a line feed\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ends with a line feed\n");
}

} // namespace
