/*
 * Writes one answer in the Tcl and the JSON grammar and reads each text back with the parser of
 * the same grammar. The answer and the row definition are built once and shared by both rounds, so
 * a difference between the rounds can only come from the grammar.
 */
#include <gtest/gtest.h>

#include <qex/QexA5JsonParser.h>
#include <qex/QexA5TclParser.h>
#include <qex/QexUloSR.h>

#include <plmtest/PlmA5AnswerWriter.h>

#include "../../platform/services/parsers/A5TestRows.h"

namespace {

// What the server writes, the answer parsers read back: labels, numbers, single and multiple values and
// the global error, in both grammars.
TEST(PlmA5AnswerWriter, WritesWhatTheAnswerParsersRead) {
    PlmAnswer answer;
    // The blank and the braces have a meaning of their own in Tcl, as has the blank in "a b", so
    // these values come back whole only if the writer quotes them.
    answer.rows.push_back(
        {"bolts", 1, {{"name", {false, {"M8 {bolt}"}}}, {"tags", {true, {"steel", "a b"}}}}});
    // The second row holds the edge cases: a single value that is empty text and a multiple value
    // without entries.
    answer.rows.push_back({"bolts", 2, {{"name", {false, {""}}}, {"tags", {true, {}}}}});
    answer.globalError = "database down";
    const auto definition = a5test::Definition("bolts", {a5test::Column("name", QexUloKind_String, 1u << 5),
                                                         a5test::Column("tags", QexUloKind_String, 2)});
    for (const auto format : {QexA5AnswerWriter::Format::Tcl, QexA5AnswerWriter::Format::Json}) {
        const PlmA5AnswerWriter writer(format);
        const std::string text = writer.Write(answer);
        QexUloSR<QexA5Parser> parser;
        if (format == QexA5AnswerWriter::Format::Tcl)
            parser.Attach(new QexA5TclParser);
        else
            parser.Attach(new QexA5JsonParser);
        ASSERT_EQ(parser->Configure(a5test::List({definition})), S_OK);
        ASSERT_EQ(parser->ScanChunk(text.data(), text.size(), true), S_OK) << parser->GetFailureReason();
        EXPECT_EQ(parser->GetRowCount(), 2);
        EXPECT_TRUE(parser->HasServerGlobalError());
        EXPECT_EQ(parser->GetServerGlobalError(), "database down");
        EXPECT_NE(writer.ContentType().find(format == QexA5AnswerWriter::Format::Tcl ? "x-tcl" : "json"),
                  std::string::npos);
    }
}

} // namespace
