/*
 * Tests a stream that collects text in memory and can escape XML characters, indent lines, and
 * write numbers and JSON. Output must be started before anything is written: text written before
 * the start or after Close is lost, and GetResult then reports E_UNEXPECTED. Starting again
 * discards the earlier text and that error. Escaping and indenting are switches that affect later
 * calls only, so their order among the writes matters. Any values are turned into JSON as a whole
 * or not at all.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <qex/QexUloTextStream.h>

#include "AnyValueBuilders.h"

namespace {

using namespace anyvalues;

// Checks the outcome as well as returning the text, so a test that expects lost text must pass the
// code it expects.
std::string Result(const QexUloTextStream& s, HRESULT expected = S_OK) {
    QexUnicodeString out;
    EXPECT_EQ(s.GetResult(out), expected);
    return out.str();
}

// Each byte on its own, as the escape mode defines it.
std::string EscapedByteByByte(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // Other bytes pass unchanged, among them the apostrophe and the bytes of characters
        // outside ASCII.
        default:
            out += c;
        }
    }
    return out;
}

// Long texts are scanned in blocks: a special byte at any place of a block, in a tail, or at a block's
// edge is replaced all the same, and a large output that outgrows the first buffer loses nothing.
TEST(QexUloTextStream, EscapesEveryPlaceOfLongTexts) {
    std::string all;
    QexUloTextStream s;
    s.StartMemoryOutput();
    s.SetXmlEscape(true);
    // The lengths lie just below, at and above 16 and 32, and 70 leaves six bytes after four
    // blocks of 16.
    for (std::size_t length : {1u, 15u, 16u, 17u, 31u, 32u, 33u, 70u}) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const char special : {'&', '"', '<', '>'}) {
                std::string text(length, 'a');
                text[at] = special;
                // Adds a second special byte that moves back from the end: for length 17 and place
                // 4 it goes to index 14. It may fall on the first one, as with length 16 and place
                // 10, and replace it. That does no harm, since the expected text is built from the
                // same string.
                text[length - 1 - at / 2] = '>';
                s.Write(text);
                // Collects the unescaped text, which is escaped in one go at the end; where one
                // write stops and the next begins must make no difference.
                all += text;
            }
        }
    }
    const std::string big(100000, 'b');
    s.Write(big);
    all += big;
    s.Close();
    EXPECT_EQ(Result(s), EscapedByteByByte(all));
}

// A stream starts empty, also when it takes up the room of an earlier stream of the thread.
TEST(QexUloTextStream, ANewStreamStartsEmpty) {
    {
        QexUloTextStream first;
        first.StartMemoryOutput();
        first.Write(std::string(10000, 'x'));
    }
    QexUloTextStream second;
    second.StartMemoryOutput();
    second.Write("y");
    EXPECT_EQ(Result(second), "y");
    // Starting output a second time on the same stream drops the y written before.
    second.StartMemoryOutput();
    EXPECT_EQ(Result(second), "");
}

TEST(QexUloTextStream, IndentedLinesAndEscapedValues) {
    QexUloTextStream s;
    s.StartMemoryOutput();
    s.SetIndentWithSpaces(true);
    s.Write("<root>\n");
    s.RaiseIndentation(2);
    s.BeginLine().Write("<execute>\n");
    s.RaiseIndentation(2);
    // Written before escaping is switched on, so the ampersand in the attribute stays as it is,
    // while the value after it is escaped.
    s.BeginLine().Write("<param name=\"a&b\">");
    s.SetXmlEscape(true);
    s.Write("x<y & \"z\" > 'w'");
    s.SetXmlEscape(false);
    s.Write("</param>\n");
    s.Write("<version>2.3.0</version>\n"); // no begin-line: at the start of the line
    s.LowerIndentation(2);
    s.BeginLine().Write("</execute>\n");
    // The level is 2 here, and lowering it by 5 stops at 0 where a plain subtraction would give
    // -3.
    s.LowerIndentation(5); // never below 0
    EXPECT_EQ(s.GetIndentation(), 0);
    s.BeginLine().Write("</root>\n");
    s.Close();
    EXPECT_EQ(Result(s), "<root>\n"
                         "  <execute>\n"
                         "    <param name=\"a&b\">x&lt;y &amp; &quot;z&quot; &gt; 'w'</param>\n"
                         "<version>2.3.0</version>\n"
                         "  </execute>\n"
                         "</root>\n");
}

TEST(QexUloTextStream, BeginLineWritesNothingUntilIndentingWithSpaces) {
    QexUloTextStream s;
    s.StartMemoryOutput();
    s.RaiseIndentation(4);
    s.BeginLine().Write("a");
    // The level raised earlier was remembered although nothing was written for it, so the next
    // BeginLine puts out four spaces.
    s.SetIndentWithSpaces(true);
    s.BeginLine().Write("b");
    EXPECT_EQ(Result(s), "a    b");
}

TEST(QexUloTextStream, NumbersInTheCLocale) {
    QexUloTextStream s;
    s.StartMemoryOutput();
    // The smallest 64-bit integer has no positive counterpart, so it cannot be printed by negating
    // it first.
    s.WriteInteger(std::numeric_limits<std::int64_t>::min()).Write(" ");
    s.WriteUnsigned(std::numeric_limits<std::uint64_t>::max()).Write(" ");
    // Doubles get up to 17 significant digits, enough to read back the same value; 0.1 therefore
    // shows its rounding, while 2.5 is exact and stays short. Negative zero keeps its sign.
    s.WriteDouble(0.1).Write(" ").WriteDouble(2.5).Write(" ").WriteDouble(1e300).Write(" ").WriteDouble(-0.0);
    EXPECT_EQ(Result(s),
              "-9223372036854775808 18446744073709551615 0.10000000000000001 2.5 1.0000000000000001e+300 -0");
}

TEST(QexUloTextStream, AnyValuesAsJson) {
    QexUloAny list;
    list.AppendInteger(1);
    list.AppendInteger(-2);
    QexUloAny any = QexUloAny::BuildDefaultValue(QexUloKind_List);
    any.Append(Str("a\"b\\c\n\x01"));
    any.Append(QexUloAny());
    QexUloAny b;
    b.SetBoolean(false);
    any.Append(b);
    QexUloAny map;
    QexUloAny d;
    d.SetDouble(0.5);
    // The keys are written in the order in which they are set, not sorted: z comes out first.
    map.SetMapItem(QexUloKeyString("z"), d);
    map.SetMapItem(QexUloKeyString("list"), list);
    map.SetMapItem(QexUloKeyString("any"), any);
    // The empty string target holds no value and is written as null, not as an empty text.
    QexUloAny date, uuid, bin, empty = QexUloAny::BuildEmptyTarget(QexUloKind_String, false);
    date.SetTime(-86400);
    QexUuid::Bytes u{};
    u[0] = 0xAB;
    u[15] = 0x01;
    uuid.SetUuid(QexUuid(u));
    // The length is passed because the first byte is zero, which would end a C string at once.
    bin.SetBinary(QexBinary("\x00\xFF", 2));
    map.SetMapItem(QexUloKeyString("date"), date);
    map.SetMapItem(QexUloKeyString("uuid"), uuid);
    map.SetMapItem(QexUloKeyString("bin"), bin);
    map.SetMapItem(QexUloKeyString("empty"), empty);
    map.SetMapItem(QexUloKeyString("é\"key"), QexUloAny::BuildDefaultValue(QexUloKind_Map));

    QexUloTextStream s;
    s.StartMemoryOutput();
    ASSERT_EQ(s.WriteJson(map), S_OK);
    EXPECT_EQ(Result(s), "{\"z\":0.5,\"list\":[1,-2],\"any\":[\"a\\\"b\\\\c\\n\\u0001\",null,false],"
                         "\"date\":-86400,\"uuid\":\"AB000000000000000000000000000001\",\"bin\":\"00FF\","
                         "\"empty\":null,\"é\\\"key\":{}}");
}

TEST(QexUloTextStream, ValuesJsonCannotHoldWriteNothing) {
    QexUloAny nan, holder, withEnum = QexUloAny::BuildDefaultValue(QexUloKind_List);
    nan.SetDouble(std::numeric_limits<double>::quiet_NaN());
    holder.SetInterface(nullptr);
    // An element that can be written comes before the enum, so the failure is met partway through
    // the list; the text of the first element must not remain in the output.
    withEnum.Append(Str("first"));
    QexUloAny e;
    e.SetEnum(QexUloKeyString("E"), 1);
    withEnum.Append(e);
    const std::pair<QexUloAny, HRESULT> cases[] = {
        {nan, E_FAIL},
        {holder, E_NOTIMPL},
        {withEnum, E_NOTIMPL},
        {QexUloAny::BuildDefaultValue(static_cast<QexUloKind>(99)), E_NOTIMPL},
    };
    for (const auto& [value, hr] : cases) {
        QexUloTextStream s;
        s.StartMemoryOutput();
        s.Write("[");
        EXPECT_EQ(s.WriteJson(value), hr);
        // The expected code is S_OK: a refused value does not count as lost text, and what was
        // written before it stays usable.
        EXPECT_EQ(Result(s), "[");
    }
}

TEST(QexUloTextStream, TextWrittenOutsideTheOutputIsReportedLost) {
    QexUloTextStream s;
    s.Write("before");
    EXPECT_EQ(Result(s, E_UNEXPECTED), "");
    s.StartMemoryOutput(); // a new output starts clean
    s.Write("kept");
    s.Close();
    EXPECT_EQ(Result(s), "kept");
    s.Write("after");
    // The loss is reported, but the text collected before Close is still handed out.
    EXPECT_EQ(Result(s, E_UNEXPECTED), "kept");
}

} // namespace
