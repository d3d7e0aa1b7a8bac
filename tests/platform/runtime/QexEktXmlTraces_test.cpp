/*
 * Checks when XML traces are written and what one looks like. Tracing is on if a QexTraceCapture
 * wants it or QEX_XML_TRACES is defined; a trace then reaches the capture as a record or, with no
 * capture alive, stderr as an escaped element. The variable is fixed by its first read and the two
 * cases want opposite states of it, so one may skip when they share a process.
 */
#include <gtest/gtest.h>

#include <qex/QexEktXmlTraces.h>
#include <qex/QexEnv.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexTraceCapture.h>

namespace {

TEST(QexEktXmlTraces, OffUnlessACaptureOrTheVariableTurnsThemOn) {
    // Takes effect only if nothing has read the variable yet; the read below tells whether it did.
    QexEnvOverride::Unset("QEX_XML_TRACES");
    if (QexGetEnv("QEX_XML_TRACES"))
        GTEST_SKIP() << "QEX_XML_TRACES is set in this process";
    {
        QexTraceCapture withoutXml(false);
        EXPECT_FALSE(QexEktXmlTraces::IsActive());
        QexEktXmlTraces::Write("Dico", "Error", "ADP", "not written");
        EXPECT_TRUE(withoutXml.XmlTraces().empty());
    }
    QexTraceCapture capture;
    EXPECT_TRUE(QexEktXmlTraces::IsActive());
    QexEktXmlTraces::Write("NoInstTypeMapping", "Error", "ADP", "has failed on type: T",
                           QexXmlTraceKind::InfoMessage);
    const auto traces = capture.XmlTraces();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].topic, "NoInstTypeMapping");
    EXPECT_EQ(traces[0].level, "Error");
    EXPECT_EQ(traces[0].component, "ADP");
    EXPECT_EQ(traces[0].text, "has failed on type: T");
    EXPECT_EQ(traces[0].kind, QexXmlTraceKind::InfoMessage);
}

TEST(QexEktXmlTraces, VariableTurnsThemOnAndEachRecordIsOneEscapedLine) {
    // Succeeds only before the first read of the variable.
    if (!QexEnvOverride::Set("QEX_XML_TRACES", ""))
        GTEST_SKIP() << "needs a process of its own (QEX_XML_TRACES already read)";
    EXPECT_TRUE(QexEktXmlTraces::IsActive());
    testing::internal::CaptureStderr();
    // The newline in the text becomes a character reference, which keeps the record on one output
    // line.
    QexEktXmlTraces::Write("Switch of Security Context", "Info", "ADP", "a<b & \"c\"\nnext",
                           QexXmlTraceKind::PerfoMessage);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "<QexXmlTrace topic=\"Switch of Security Context\" level=\"Info\" component=\"ADP\" "
              "kind=\"PerfoMessage\">a&lt;b &amp; &quot;c&quot;&#10;next</QexXmlTrace>\n");
}

} // namespace
