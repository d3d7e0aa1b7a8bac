// Both row parsers read what the one answer writer writes, whatever the chunk cuts; they match rows to
// definitions, convert to the declared kinds and refuse bad server bytes.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include <qex/QexA5AnswerWriter.h>
#include <qex/QexA5JsonParser.h>
#include <qex/QexA5ParserResultsAccessor.h>
#include <qex/QexA5TclParser.h>
#include <qex/QexA5ValueText.h>
#include <qex/QexUloHex.h>

#include "A5TestRows.h"

namespace {

using a5test::Column;
using a5test::Definition;
using Format = QexA5AnswerWriter::Format;
using FD = QexA5::FieldDescription;

// Gives a fresh parser for each feed, because one that has seen its final chunk refuses more
// bytes. Configure is left to the caller and comes before the first chunk.
QexUloSR<QexA5Parser> MakeParser(Format f) {
    QexUloSR<QexA5Parser> p;
    if (f == Format::Tcl)
        p.Attach(new QexA5TclParser());
    else
        p.Attach(new QexA5JsonParser());
    return p;
}

// Feeds the answer cut at the given offsets (sorted), the last chunk final.
HRESULT Feed(QexA5Parser& p, const std::string& answer, const std::vector<std::size_t>& cuts) {
    std::size_t from = 0;
    HRESULT last = S_OK;
    for (std::size_t cut : cuts) {
        // With cuts 2 and 5, a 20-byte answer goes in as chunks of 2, 3 and 15 bytes. Equal
        // neighbours, or a cut at 0, give an empty chunk. The cuts must ascend: cut - from is
        // unsigned and would wrap round.
        last = p.ScanChunk(answer.data() + from, cut - from, false);
        from = cut;
    }
    // The final chunk goes in even after a failure, so that the parser reaches its end and tells
    // its listeners. Without cuts it is the whole answer.
    const HRESULT final = p.ScanChunk(answer.data() + from, answer.size() - from, true);
    // A failure of the last chunk before the final one takes precedence over the result of the
    // final one.
    return FAILED(last) ? last : final;
}

QexUloAny Text(const char* s) {
    QexUloAny v;
    v.SetString(s);
    return v;
}
QexUloAny Int(std::int64_t i) {
    QexUloAny v;
    v.SetInteger(i);
    return v;
}

class ParserTest : public ::testing::TestWithParam<Format> {
protected:
    // Every kind, single and multi-valued, a factory, an accepted empty value and a multi-valued default.
    QexUloSR<QexA5::CsvRowDefinition> KindsDefinition() {
        // The text is read as an integer and the value kept is an enumeration, which the factory
        // builds.
        FD enumColumn = Column("enum", QexUloKind_Integer, 0, QexUloKind_Enum);
        // The temporary QexUloSR adds a reference and drops it again, so the one that came with
        // new is still open and has to be given back by hand.
        enumColumn.SetFactory(QexUloSR<a5test::EnumFactory>(new a5test::EnumFactory()).Get());
        enumColumn.GetFactory()->Release(); // the column holds its own reference
        FD enums = Column("enums", QexUloKind_Integer, FD::kMultiValued, QexUloKind_Enum);
        // Both columns share one factory; for the multi-valued one it is asked for each item.
        enums.SetFactory(enumColumn.GetFactory());
        // KindsAnswer writes no value under this key, so the row can get it only from the default,
        // an empty list.
        FD absent = Column("absent", QexUloKind_String, FD::kMultiValued);
        absent.set_mv_def_value(QexUloAny::BuildDefaultValue(QexUloKind_String, QexUloKind_Unset, true));
        return Definition("Kinds", {Column("int", QexUloKind_Integer), Column("double", QexUloKind_Double),
                                    Column("bool", QexUloKind_Boolean), Column("text", QexUloKind_String),
                                    Column("bin", QexUloKind_Binary), Column("uuid", QexUloKind_Uuid),
                                    Column("date", QexUloKind_Date), enumColumn, enums,
                                    Column("texts", QexUloKind_String, FD::kMultiValued),
                                    Column("ints", QexUloKind_Integer, FD::kMultiValued),
                                    Column("empty", QexUloKind_String, FD::kAcceptEmpty),
                                    Column("asText", QexUloKind_Integer, 0, QexUloKind_String), absent});
    }

    // Writes one row with a value for each column of KindsDefinition except absent. CheckKindsRow
    // expects exactly these values, so the three methods have to change together.
    std::string KindsAnswer() {
        QexA5AnswerWriter w(GetParam());
        QexUloAny bin, uuid, date, texts, ints, enums, empty;
        // The length is given because the first byte is zero and would end a C string at once.
        bin.SetBinary(QexBinary("\x00\xff\x10", 3));
        QexUuid u = QexUuid::Null();
        // The digits mix upper and lower case; the check gets them back in upper case only.
        QexUlo::HexToUuid("0123456789ABCDEF0123456789abcdef", u);
        uuid.SetUuid(u);
        date.SetTime(1700000000);
        texts.AppendString("plain");
        // Blanks, braces, a backslash, a line break and quotes all have a meaning in at least one
        // of the two syntaxes, so this item tests the quoting inside a list.
        texts.AppendString("with blank {brace} \\ back\nline \"quote\"");
        // The accented letters take two bytes each, so some cuts fall inside a character.
        texts.AppendString("\xc3\xa9t\xc3\xa9");
        ints.AppendInteger(-5);
        // Larger than 32 bits can hold, to show that list items keep their full width.
        ints.AppendInteger(9000000000LL);
        enums.AppendInteger(3);
        enums.AppendInteger(7); // outside the enumeration: built as nothing
        enums.AppendInteger(1);
        QexUloAny d;
        // Far too small for a plain decimal notation, and compared for equality afterwards, so
        // neither the exponent nor a digit may get lost.
        d.SetDouble(-2.5e-300);
        QexUloAny b;
        b.SetBoolean(true);
        EXPECT_EQ(S_OK, w.AddRow("Kinds", 7,
                                 {{"int", Int(-42)},
                                  {"double", d},
                                  {"bool", b},
                                  {"text", Text("a {b} c\\d")},
                                  {"bin", bin},
                                  {"uuid", uuid},
                                  {"date", date},
                                  {"enum", Int(2)},
                                  {"enums", enums},
                                  {"texts", texts},
                                  {"ints", ints},
                                  {"empty", Text("")},
                                  {"asText", Int(12)}}));
        // Has to come before Finish, which closes the answer; the parser gives the number back
        // through GetServerElapse.
        w.SetFooterElapse(321);
        return w.Finish();
    }

    // Compares the single parsed row with what KindsAnswer wrote. A failed ASSERT leaves only this
    // method, so a caller that loops has to look at the failure state itself.
    void CheckKindsRow(QexA5Parser& p) {
        ASSERT_EQ(1, p.GetRowCount());
        QexA5::CsvRow* row = p.GetRows()[1];
        EXPECT_EQ(QexUloKeyString("Kinds"), row->GetTag());
        EXPECT_EQ(7, row->GetRowNumber());
        const QexUloKeyValueBlock& v = row->GetValues();
        QexUloAny a;
        std::int64_t i = 0;
        ASSERT_EQ(S_OK, v.GetValue(QexUloKeyString("int"), a));
        ASSERT_EQ(S_OK, a.GetLong(i));
        EXPECT_EQ(-42, i);
        double d = 0;
        v.GetValue(QexUloKeyString("double"), a);
        ASSERT_EQ(S_OK, a.GetDouble(d));
        EXPECT_EQ(-2.5e-300, d);
        bool b = false;
        v.GetValue(QexUloKeyString("bool"), a);
        ASSERT_EQ(S_OK, a.GetBoolean(b));
        EXPECT_TRUE(b);
        QexUnicodeString s;
        v.GetValue(QexUloKeyString("text"), a);
        a.GetString(s);
        EXPECT_EQ("a {b} c\\d", s.str());
        QexBinary bin;
        v.GetValue(QexUloKeyString("bin"), a);
        ASSERT_EQ(S_OK, a.GetBinary(bin));
        EXPECT_EQ(QexBinary("\x00\xff\x10", 3), bin);
        QexUuid u = QexUuid::Null();
        v.GetValue(QexUloKeyString("uuid"), a);
        EXPECT_EQ(QexUloKind_Uuid, a.GetKind());
        a.GetUuid(u);
        // Both halves of the written digits differed in case; the identifier is compared in the
        // one form that UuidToHex gives.
        EXPECT_EQ("0123456789ABCDEF0123456789ABCDEF", QexUlo::UuidToHex(u).str());
        std::int64_t t = 0;
        v.GetValue(QexUloKeyString("date"), a);
        ASSERT_EQ(S_OK, a.GetTime(t));
        EXPECT_EQ(1700000000, t);
        QexUloKeyString key;
        int index = 0;
        v.GetValue(QexUloKeyString("enum"), a);
        // An enumeration value carries both its key and its number, so the two forms of GetEnum
        // are checked: the integer 2 gives B and 2.
        ASSERT_EQ(S_OK, a.GetEnum(key));
        a.GetEnum(index);
        EXPECT_EQ(QexUloKeyString("B"), key);
        EXPECT_EQ(2, index);
        v.GetValue(QexUloKeyString("enums"), a);
        EXPECT_TRUE(a.IsList());
        // Three integers were written, but 7 built nothing and left no gap: C is item 1 and A
        // moves up to item 2.
        ASSERT_EQ(2, a.GetSize());
        a.GetEnum(key, 1);
        EXPECT_EQ(QexUloKeyString("C"), key);
        a.GetEnum(key, 2);
        EXPECT_EQ(QexUloKeyString("A"), key);
        v.GetValue(QexUloKeyString("texts"), a);
        ASSERT_TRUE(a.IsList());
        ASSERT_EQ(3, a.GetSize());
        a.GetString(s, 2);
        EXPECT_EQ("with blank {brace} \\ back\nline \"quote\"", s.str());
        a.GetString(s, 3);
        EXPECT_EQ("\xc3\xa9t\xc3\xa9", s.str());
        v.GetValue(QexUloKeyString("ints"), a);
        ASSERT_EQ(2, a.GetSize());
        a.GetLong(i, 2);
        EXPECT_EQ(9000000000LL, i);
        unsigned int flags = 0;
        v.GetFlags(QexUloKeyString("ints"), flags);
        EXPECT_EQ(QexA5::CsvRow::kHasValue | QexA5::CsvRow::kMultiValued, flags);
        v.GetValue(QexUloKeyString("empty"), a);
        // An accepted empty text leaves an entry whose value is unset and whose flags are 0,
        // without kHasValue. A column without kAcceptEmpty would fail the parse instead.
        EXPECT_TRUE(a.IsUnset());
        v.GetFlags(QexUloKeyString("empty"), flags);
        EXPECT_EQ(0u, flags);
        v.GetValue(QexUloKeyString("asText"), a);
        a.GetString(s);
        // Sent as the integer 12 and kept as text, because the column declares String as its value
        // kind.
        EXPECT_EQ("12", s.str());
        // Absent: the multi-valued default; without a default, no entry.
        ASSERT_EQ(S_OK, v.GetValue(QexUloKeyString("absent"), a));
        EXPECT_TRUE(a.IsList());
        EXPECT_EQ(0, a.GetSize());
        EXPECT_FALSE(v.KeyExists(QexUloKeyString("nothere")));
        EXPECT_EQ(321, p.GetServerElapse());
    }
};

// Parses the same answer with a cut at every offset, then with six random cuts at a time. A token,
// an escape or a character split between chunks must not change the row.
TEST_P(ParserTest, EveryKindReadsBackWhateverTheChunkCuts) {
    const std::string answer = KindsAnswer();
    const auto definition = KindsDefinition();
    // Both ends count: cut 0 makes the first chunk empty, and a cut at answer.size() makes the
    // final one empty.
    for (std::size_t cut = 0; cut <= answer.size(); ++cut) {
        auto p = MakeParser(GetParam());
        p->Configure(a5test::List({definition}));
        ASSERT_EQ(S_OK, Feed(*p, answer, {cut})) << "cut " << cut << ": " << p->GetFailureReason();
        CheckKindsRow(*p);
        // Stops at the first bad offset, since the remaining ones would mostly repeat the same
        // failure.
        if (HasFatalFailure() || HasFailure())
            return;
    }
    // The fixed seed gives the same cuts on each run with the same library, so a failure can be
    // reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::size_t> cuts;
        for (int k = 0; k < 6; ++k)
            cuts.push_back(std::uniform_int_distribution<std::size_t>(0, answer.size())(random));
        // Feed needs ascending offsets. Equal ones may stay, as they only add an empty chunk.
        std::sort(cuts.begin(), cuts.end());
        auto p = MakeParser(GetParam());
        p->Configure(a5test::List({definition}));
        ASSERT_EQ(S_OK, Feed(*p, answer, cuts));
        CheckKindsRow(*p);
    }
}

// Two definitions share the label result, so the columns of a row decide: the first one takes rows
// with a column it declares, the one without columns takes the rest. Rows 1 and 5 go to the first,
// rows 3 and 4 to the trailer.
TEST_P(ParserTest, RowsMatchTheirDefinitionInAnswerOrder) {
    const auto withColumns =
        Definition("result", {Column("a", QexUloKind_Integer), Column("b", QexUloKind_String)});
    // Declares no column, so it accepts a row that is empty or holds only keys the first
    // definition does not know.
    const auto trailer = Definition("result", {});
    const auto other = Definition("QueryBus", {Column("a", QexUloKind_String)});
    QexA5AnswerWriter w(GetParam());
    w.AddRow("result", 1, {{"a", Int(1)}, {"b", Text("x")}}); // carries the first one's columns
    w.AddRow("QueryBus", 2, {{"a", Text("bus")}});
    w.AddRow("result", 3, {});                                // no column: the trailer
    w.AddRow("result", 4, {{"other", Text("kept as text")}}); // none declared: the trailer
    w.AddRow("result", 5, {{"a", Int(5)}, {"zz", Text("skipped")}});
    w.AddRow("undeclared", 6, {{"a", Int(6)}});
    w.AddRow("QueryBus", -7, {{"a", Text("error row")}});
    const std::string answer = w.Finish();

    auto p = MakeParser(GetParam());
    p->Configure(a5test::List({withColumns, other, trailer}));
    // The cut in the middle shows that the matching does not depend on getting a whole row in one
    // chunk.
    ASSERT_EQ(S_OK, Feed(*p, answer, {answer.size() / 2}));
    // Seven rows are written and the one labelled undeclared is skipped, which leaves six. The one
    // skipped value is zz in row 5; the value in row 4 does not count, as the trailer keeps it.
    ASSERT_EQ(6, p->GetRowCount());
    EXPECT_EQ(1, p->GetSkippedRowCount());
    EXPECT_EQ(1, p->GetSkippedValueCount());
    const std::int64_t numbers[] = {1, 2, 3, 4, 5, -7};
    const char* tags[] = {"result", "QueryBus", "result", "result", "result", "QueryBus"};
    QexA5ParserResultsAccessor accessor(p.Get());
    for (int i = 0; i < 6; ++i) {
        QexA5::CsvRow* row = nullptr;
        ASSERT_EQ(S_OK, accessor.GetNextRow(row));
        EXPECT_EQ(numbers[i], row->GetRowNumber());
        EXPECT_EQ(QexUloKeyString(tags[i]), row->GetTag());
        // GetNextRow hands out a reference with the row, which the caller has to give back.
        row->Release();
    }
    QexA5::CsvRow* none = nullptr;
    // The end of the rows is S_FALSE, not an error, and the pointer is then null, so there is
    // nothing to release.
    EXPECT_EQ(S_FALSE, accessor.GetNextRow(none));
    EXPECT_EQ(nullptr, none);
    // The trailer keeps undeclared values as texts; the first definition skips them.
    QexUloAny v;
    // Positions in the list start at 1. They match the row numbers here only because the skipped
    // row 6 comes after both rows looked at.
    EXPECT_EQ(S_OK, p->GetRows()[4]->GetValues().GetValue(QexUloKeyString("other"), v));
    EXPECT_FALSE(p->GetRows()[5]->GetValues().KeyExists(QexUloKeyString("zz")));
    EXPECT_EQ(1, p->GetRows()[5]->GetValues().GetCount());
}

// The writer lets the same key through twice, so it is the parser that merges them: one entry,
// with 2 in place of 1.
TEST_P(ParserTest, AKeyGivenTwiceKeepsItsLastValue) {
    QexA5AnswerWriter w(GetParam());
    w.AddRow("R", 1, {{"a", Int(1)}, {"a", Int(2)}});
    const std::string answer = w.Finish();
    auto p = MakeParser(GetParam());
    p->Configure(a5test::List({Definition("R", {Column("a", QexUloKind_Integer)})}));
    ASSERT_EQ(S_OK, Feed(*p, answer, {}));
    const QexUloKeyValueBlock& v = p->GetRows()[1]->GetValues();
    EXPECT_EQ(1, v.GetCount());
    QexUloAny a;
    std::int64_t i = 0;
    v.GetValue(QexUloKeyString("a"), a);
    a.GetLong(i);
    EXPECT_EQ(2, i);
}

TEST_P(ParserTest, OneValueOfAMultiValuedColumnIsAListOfOneAndTimesAre64Bits) {
    QexUloAny late;
    // This is above 2147483647, the largest signed 32-bit number, so a time cut to that width
    // would come back wrong.
    late.SetTime(4102444800LL); // 2100/01/01
    QexA5AnswerWriter w(GetParam());
    w.AddRow("R", 1, {{"m", Text("only")}, {"t", late}});
    const std::string answer = w.Finish();
    auto p = MakeParser(GetParam());
    p->Configure(a5test::List(
        {Definition("R", {Column("m", QexUloKind_String, FD::kMultiValued), Column("t", QexUloKind_Date)})}));
    ASSERT_EQ(S_OK, Feed(*p, answer, {}));
    const QexUloKeyValueBlock& v = p->GetRows()[1]->GetValues();
    QexUloAny m, t;
    v.GetValue(QexUloKeyString("m"), m);
    // The answer holds a single text, and the declaration of the column alone makes it a list.
    // Readers can thus treat the column alike for one value or many.
    EXPECT_TRUE(m.IsList());
    EXPECT_EQ(1, m.GetSize());
    std::int64_t seconds = 0;
    v.GetValue(QexUloKeyString("t"), t);
    t.GetTime(seconds);
    EXPECT_EQ(4102444800LL, seconds);
}

// An error told by the server is data, not a parse failure: the feed returns S_OK and the row
// after it is still read. The braces and the accented letter check that the message is unquoted
// properly.
TEST_P(ParserTest, GlobalErrorIsReportedAndParsingGoesOn) {
    QexA5AnswerWriter w(GetParam());
    w.SetGlobalError("server {down} \xc3\xa9");
    w.AddRow("R", 1, {{"a", Int(1)}});
    const std::string answer = w.Finish();
    auto p = MakeParser(GetParam());
    p->Configure(a5test::List({Definition("R", {Column("a", QexUloKind_Integer)})}));
    EXPECT_EQ(S_OK, Feed(*p, answer, {}));
    EXPECT_TRUE(p->HasServerGlobalError());
    EXPECT_EQ("server {down} \xc3\xa9", p->GetServerGlobalError().str());
    EXPECT_EQ(1, p->GetRowCount());
}

// Writes one mark for each event, so that a single string shows both the number and the order of
// the calls: S start, ( and ) around a chunk, F and the row count at the end.
class CountingListener : public QexA5ParserListener {
public:
    // The comma operator appends the mark first and then yields S_OK as the result.
    HRESULT HandleParsingStarted() override { return log += "S", S_OK; }
    HRESULT HandleParsingFinished(std::int64_t, std::int64_t, int rows) override {
        log += "F" + std::to_string(rows);
        return S_OK;
    }
    HRESULT HandleParsingStartedChunck() override { return log += "(", S_OK; }
    HRESULT HandleParsingFinishedChunck() override { return log += ")", S_OK; }
    std::string log;
};

// Cuts at 2 and 5 make three chunks, hence one S, three pairs of brackets and one F. The bad value
// sits in the last chunk, whose closing bracket and F must still come, with 0 rows.
TEST_P(ParserTest, ListenersHearEachChunkAndTheEndAlsoAfterAFailure) {
    for (const bool good : {true, false}) {
        QexA5AnswerWriter w(GetParam());
        w.AddRow("R", 1, {{"a", good ? Int(1) : Text("not a number")}});
        const std::string answer = w.Finish();
        auto p = MakeParser(GetParam());
        p->Configure(a5test::List({Definition("R", {Column("a", QexUloKind_Integer)})}));
        QexUloSR<CountingListener> l;
        l.Attach(new CountingListener());
        p->AddListener(l.Get());
        const HRESULT hr = Feed(*p, answer, {2, 5});
        EXPECT_EQ(good ? S_OK : E_FAIL, hr);
        EXPECT_EQ(good ? "S()()()F1" : "S()()()F0", l->log);
        // After the final chunk the parser takes no more bytes, whether it succeeded or not. The
        // refused call is not counted either: the statistics stay at three chunks.
        EXPECT_EQ(E_UNEXPECTED, p->ScanChunk("x", 1, true));
        EXPECT_EQ(3, p->GetStatistics().GetChunkCount());
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ParserTest, ::testing::Values(Format::Tcl, Format::Json));

// Faulty answers fail the parse, never crash, never read past the bytes.
struct Faulty {
    Format format;
    std::string answer;
};

class FaultyAnswerTest : public ::testing::TestWithParam<Faulty> {};

TEST_P(FaultyAnswerTest, FailsTheParse) {
    auto p = MakeParser(GetParam().format);
    p->Configure(
        a5test::List({Definition("R", {Column("a", QexUloKind_Integer), Column("s", QexUloKind_String),
                                       Column("m", QexUloKind_String, FD::kMultiValued)})}));
    // Copied to a buffer of its exact size, so that ASan sees any read past the end.
    const std::string& answer = GetParam().answer;
    auto bytes = std::make_unique<char[]>(answer.size() + 1);
    std::copy(answer.begin(), answer.end(), bytes.get());
    const std::size_t half = answer.size() / 2;
    // The result is not checked, because it depends on the case whether the fault already shows in
    // the first half. The final call has to return E_FAIL either way.
    p->ScanChunk(bytes.get(), half, false);
    EXPECT_EQ(E_FAIL, p->ScanChunk(bytes.get() + half, answer.size() - half, true));
    EXPECT_TRUE(p->HasFailed());
    // A failed parse must also say why, so a fault without a reason text fails the test.
    EXPECT_FALSE(p->GetFailureReason().empty());
}

// Puts depth nested empty lists into the integer column a. Deep(2) gives "a":[[]], a list in a
// list, and Deep(3000) tests the limit on nesting.
std::string Deep(int depth) {
    return "{\"xzuq_response\":{\"body\":[{\"label\":\"R\",\"row\":1,\"values\":{\"a\":" +
           std::string(depth, '[') + std::string(depth, ']') + "}}]}}";
}

// Among the JSON cases without a note, 1e400 is beyond the range of a double, 18446744073709551615
// is 2^64 - 1 and too large for a signed 64-bit integer, \xff is not UTF-8, {"x":1} is an object
// where a value belongs, 7 is not a row, and the text 1.5 is not an integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaultyAnswerTest,
    ::testing::Values(
        Faulty{Format::Tcl, "R 1 a {12\n"},                               // unbalanced brace
        Faulty{Format::Tcl, "R 1 a\n"},                                   // key without value
        Faulty{Format::Tcl, "R x a 1\n"},                                 // row number
        Faulty{Format::Tcl, "R 1 a 12x\n"},                               // not an integer
        Faulty{Format::Tcl, "R 1 a 99999999999999999999999\n"},           // beyond 64 bits
        Faulty{Format::Tcl, "R 1 s \xff\xfe\n"},                          // not UTF-8
        Faulty{Format::Tcl, "R 1 s {}\n"},                                // empty not accepted
        Faulty{Format::Tcl, "R 1 s {a}b\n"},                              // glued to a brace
        Faulty{Format::Tcl, "R 1 s a\"b\n"},                              // quote in a bare word
        Faulty{Format::Tcl, "R 1 s {a\\q}\n"},                            // unknown escape
        Faulty{Format::Tcl, "R 1 m {a {b}\n"},                            // list unbalanced
        Faulty{Format::Json, "{\"xzuq_response\":{\"body\":[{\"label\""}, // truncated
        Faulty{Format::Json, "not json"}, Faulty{Format::Json, "{\"other\":1}"},
        Faulty{Format::Json, Deep(3000)}, // nesting
        Faulty{Format::Json, Deep(2)},    // list in a list
        Faulty{Format::Json,
               "{\"xzuq_response\":{\"body\":[{\"label\":\"R\",\"row\":1,\"values\":{\"a\":1e400}}]}}"},
        Faulty{Format::Json, "{\"xzuq_response\":{\"body\":[{\"label\":\"R\",\"row\":1,\"values\":"
                             "{\"a\":18446744073709551615}}]}}"},
        Faulty{Format::Json,
               "{\"xzuq_response\":{\"body\":[{\"label\":\"R\",\"row\":1,\"values\":{\"s\":\"\xff\"}}]}}"},
        Faulty{Format::Json, "{\"xzuq_response\":{\"body\":[{\"label\":\"R\",\"row\":1,\"values\":"
                             "{\"s\":{\"x\":1}}}]}}"},
        Faulty{Format::Json, "{\"xzuq_response\":{\"body\":[7]}}"},
        Faulty{Format::Json, "{\"xzuq_response\":{\"body\":[{\"label\":\"R\",\"row\":1,\"values\":"
                             "{\"a\":\"1.5\"}}]}}"}));

TEST(QexA5TclWords, WordsNeedingQuotesReadBack) {
    // Covers the empty text, blanks, lone and paired braces, backslashes, a quote and the control
    // characters that separate words or lines. Each must come back byte for byte.
    const std::string texts[] = {"", "a b", "{", "}", "\\", "\"", "a\tb", "x\ny\rz", "{{}}", "\\{"};
    for (const std::string& text : texts) {
        QexA5AnswerWriter w(Format::Tcl);
        w.AddRow("R", 1, {{"s", Text(text.c_str())}});
        const std::string answer = w.Finish();
        auto p = MakeParser(Format::Tcl);
        // Without kAcceptEmpty the first text would fail the parse, as the empty one is refused by
        // default.
        p->Configure(a5test::List({Definition("R", {Column("s", QexUloKind_String, FD::kAcceptEmpty)})}));
        ASSERT_EQ(S_OK, Feed(*p, answer, {})) << answer;
        QexUloAny v;
        p->GetRows()[1]->GetValues().GetValue(QexUloKeyString("s"), v);
        // Declared anew for each text, so that nothing of the previous one can be left in it.
        QexUnicodeString s;
        v.GetString(s);
        EXPECT_EQ(text, s.str()) << answer;
    }
}

// A refused row must leave no trace in the answer: after two refusals the output holds row 2
// alone, with no stray comma or half-written row.
TEST(QexA5AnswerWriter, RefusesWhatTheGrammarCannotCarry) {
    QexA5AnswerWriter w(Format::Json);
    QexUloAny map;
    // A map has no form as a column value, just as the parsers refuse an object there.
    map.SetMapItem(QexUloKeyString("k"), Int(1));
    EXPECT_EQ(E_INVALIDARG, w.AddRow("R", 1, {{"m", map}}));
    EXPECT_EQ(E_INVALIDARG, w.AddRow("R", 1, {{"s", Text("\xff")}}));
    EXPECT_EQ(S_OK, w.AddRow("R", 2, {{"a", Int(1)}}));
    EXPECT_EQ("{\"xzuq_response\":{\"body\":[{\"label\":\"R\",\"row\":2,\"values\":{\"a\":1}}]}}",
              w.Finish());
    // Finish closes the answer, so even a row that is valid in itself is refused afterwards.
    EXPECT_EQ(E_INVALIDARG, w.AddRow("R", 3, {}));
}

} // namespace

// One second before 1970 belongs to the day before, at second 86399, which is 23:59:59. A division
// that rounds toward zero would give day 0 and second -1 instead. Reading the text must lead back
// to -1.
TEST(QexA5ValueText, DatesBeforeNineteenSeventyWriteBack) {
    std::string text;
    QexA5ValueText::WriteDate(-1, text);
    EXPECT_EQ("1969/12/31@23:59:59", text);
    std::int64_t seconds = 0;
    ASSERT_TRUE(QexA5ValueText::ReadDate(text, seconds));
    EXPECT_EQ(-1, seconds);
}
