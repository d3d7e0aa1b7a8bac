/*
 * Checks the text forms of a QexUloAny: AsString joins the elements with a separator,
 * AsStringLegacy gives the first, and Dump adds the size of a list. Binaries, times and
 * enumerations are rendered by functions the caller passes in, here mostly Hex, ConvertTime_t and
 * one of the two enumeration extractors. A table drives these three forms together. The remaining
 * tests cover single positions, lists of texts, dumps of maps and the effect of the activation
 * switch.
 */
#include <gtest/gtest.h>

#include <havrel/QexPLMUloHelpers.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexIVDBinaryHelpers.h>
#include <qex/QexOxDevActivationTesting.h>
#include <qex/QexTraceCapture.h>

namespace {

// Sets the activation switch for one scope. The destructor resets it even when a fatal assertion
// leaves the test early, so the next test does not inherit it.
struct Switch {
    explicit Switch(bool on) { QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported(on); }
    ~Switch() { QexOxDevActivationTesting::Reset(); }
};

// The renderer for binaries handed to the text functions; the bytes 01 AB give "01AB".
QexUnicodeString Hex(const QexBinary& b) {
    return QexIVDBinaryHelpers::GetHexaName(b);
}

QexUloAny Enum(const char* key, int index) {
    QexUloAny a;
    a.SetEnum(QexUloKeyString(key), index);
    return a;
}

// An empty initializer list goes through SetString as well, which is how the table gets its list
// without elements.
QexUloAny Strings(std::initializer_list<const char*> texts) {
    QexListValQexUnicodeString list;
    for (const char* t : texts)
        list.Append(QexUnicodeString(t));
    QexUloAny a;
    QexPLMUloHelpers::SetString(a, list);
    return a;
}

// Starts from an unset value and relies on SetMapItem to turn it into a map.
QexUloAny RichDouble(double v, const char* text) {
    QexUloAny map, val, str;
    val.SetDouble(v);
    str.SetString(text);
    map.SetMapItem(QexUloKeyString("val"), val);
    map.SetMapItem(QexUloKeyString("str"), str);
    return map;
}

// One value and its expected texts. The code applies to both AsString and AsStringLegacy, while
// Dump returns its text directly.
struct TextCase {
    QexUloAny value;
    HRESULT hr;
    const char* asString; // joined by ";"
    const char* legacy;   // first value
    const char* dump;
};

// 0.1 is written with 17 significant digits, enough to read the same double back. The rich double
// shows its number 2.5 and not its entered text. An empty list and an unset value both answer
// S_FALSE, but an empty string is a value and answers S_OK. Only Dump tells the unset value from
// the empty ones.
std::vector<TextCase> TextCases() {
    QexUloAny i, d, t, bin, b, bools, ints, emptyList, date;
    i.SetInteger(-42);
    d.SetDouble(0.1);
    b.SetBoolean(false);
    bin.SetBinary(QexBinary("\x01\xAB", 2));
    date.SetTime(-1);
    QexPLMUloHelpers::SetBoolean(bools, QexListValQexBoolean{1, 0});
    QexPLMUloHelpers::SetInteger(ints, QexRawCollint{1, 2, 3});
    QexUloAny enums = QexUloAny::BuildDefaultValue(QexUloKind_List);
    enums.Append(Enum("A", 1));
    enums.Append(Enum("B", 2));
    QexUloAny emptyString;
    emptyString.SetString("");
    return {
        {i, S_OK, "-42", "-42", "-42"},
        {d, S_OK, "0.10000000000000001", "0.10000000000000001", "0.10000000000000001"},
        {b, S_OK, "FALSE", "FALSE", "FALSE"},
        {bin, S_OK, "01AB", "01AB", "01AB"},
        {date, S_OK, "-1", "-1", "-1"},
        {Enum("K", 7), S_OK, "7", "7", "7"},
        {RichDouble(2.5, "2.50"), S_OK, "2.5", "2.5", "2.5"},
        {Strings({"a", "b"}), S_OK, "a;b", "a", "size:2,(a,b)"},
        {bools, S_OK, "TRUE;FALSE", "TRUE", "size:2,(TRUE,FALSE)"},
        {ints, S_OK, "1;2;3", "1", "size:3,(1,2,3)"},
        {enums, S_OK, "1;2", "1", "size:2,(1,2)"},
        {Strings({}), S_FALSE, "", "", "empty"},
        {emptyString, S_OK, "", "", "empty"},
        {QexUloAny(), S_FALSE, "", "", "NOT IMPLEMENTED"},
    };
}

class TextForms : public testing::TestWithParam<TextCase> {};

TEST_P(TextForms, AsStringLegacyAndDump) {
    const TextCase& c = GetParam();
    Switch s(false);
    // The old text must be gone afterwards, also where the answer is S_FALSE and the expected text
    // is empty.
    QexUnicodeString out("old");
    EXPECT_EQ(QexPLMUloHelpers::AsString(c.value, out, ";", Hex, QexPLMUloHelpers::ConvertTime_t,
                                         QexPLMUloHelpers::ExtractIntFromEnum),
              c.hr);
    EXPECT_EQ(out.str(), c.asString);
    out = "old";
    EXPECT_EQ(QexPLMUloHelpers::AsStringLegacy(c.value, out, Hex, QexPLMUloHelpers::ConvertTime_t,
                                               QexPLMUloHelpers::ExtractIntFromEnum),
              c.hr);
    EXPECT_EQ(out.str(), c.legacy);
    EXPECT_EQ(QexPLMUloHelpers::Dump(c.value, Hex, QexPLMUloHelpers::ConvertTime_t,
                                     QexPLMUloHelpers::ExtractIntFromEnum)
                  .str(),
              c.dump);
}

INSTANTIATE_TEST_SUITE_P(Values, TextForms, testing::ValuesIn(TextCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The form of Dump that takes a text adds to it, so a caller can put a label in front.
TEST(QexPLMUloHelpersText, DumpAppendsToTheCallersText) {
    QexUnicodeString text("x=");
    QexPLMUloHelpers::Dump(Strings({"a"}), text, Hex, QexPLMUloHelpers::ConvertTime_t,
                           QexPLMUloHelpers::ExtractKeyFromEnum);
    EXPECT_EQ(text.str(), "x=size:1,(a)");
}

TEST(QexPLMUloHelpersText, EnumerationExtractors) {
    QexCheckCapture checks;
    EXPECT_EQ(QexPLMUloHelpers::ExtractIntFromEnum(Enum("Key", 3)).str(), "3");
    EXPECT_EQ(QexPLMUloHelpers::ExtractKeyFromEnum(Enum("Key", 3)).str(), "Key");
    QexUloAny i;
    i.SetInteger(3);
    // For a value that is not an enumeration, both extractors return a fixed text and fail one
    // check each, which gives the two counted below.
    EXPECT_EQ(QexPLMUloHelpers::ExtractIntFromEnum(i).str(), "invalid ENUM");
    EXPECT_EQ(QexPLMUloHelpers::ExtractKeyFromEnum(i).str(), "invalid ENUM");
    EXPECT_EQ(checks.Failed().size(), 2u);
    EXPECT_EQ(QexPLMUloHelpers::ConvertTime_t(QexTime(1LL << 40)).str(), "1099511627776");
}

TEST(QexPLMUloHelpersText, EmptyValueAtPositionOneFollowsTheSwitch) {
    // A value that has the string type but no content, unlike the unset QexUloAny used elsewhere.
    const QexUloAny empty = QexUloAny::BuildEmptyTarget(QexUloKind_String, false);
    QexUnicodeString out;
    {
        // The braces end this setting before the next one begins, so the two switches do not
        // overlap.
        Switch s(false);
        EXPECT_EQ(QexPLMUloHelpers::_AsString(empty, out, 1, Hex, nullptr, nullptr, 0), S_FALSE);
    }
    {
        Switch s(true);
        EXPECT_EQ(QexPLMUloHelpers::_AsString(empty, out, 1, Hex, nullptr, nullptr, 0), S_FALSE);
        EXPECT_TRUE(out.IsEmpty());
        // A multi-valued empty value answers the no-typed-content code.
        EXPECT_EQ(QexPLMUloHelpers::AsString(QexUloAny::BuildEmptyTarget(QexUloKind_String, true), out, ";",
                                             Hex, nullptr, nullptr),
                  S_QEX_EMPTY_VALUE);
    }
}

// A position of 1 does not pick the first element of a list here; the call is refused.
// AsStringLegacy is the one that takes the first.
TEST(QexPLMUloHelpersText, MultiValuedValueRefusedWhereOneValueIsAsked) {
    QexCheckCapture checks;
    QexUnicodeString out;
    EXPECT_EQ(QexPLMUloHelpers::_AsString(Strings({"a", "b"}), out, 1, Hex, nullptr, nullptr, 0),
              E_UNEXPECTED);
    EXPECT_EQ(checks.Failed().size(), 1u);
}

TEST(QexPLMUloHelpersText, UnrenderedTypesLogAndAnswerNotImplemented) {
    Switch s(true);
    QexTraceCapture trace;
    QexUnicodeString out;
    // The unset value has no type to render by. With the switch on, this call logs and answers
    // E_NOTIMPL, where AsString in the table, run with the switch off, answers S_FALSE.
    EXPECT_EQ(QexPLMUloHelpers::_AsString(QexUloAny(), out, 1, Hex, nullptr, nullptr, 0), E_NOTIMPL);
    EXPECT_EQ(trace.Abends(), std::vector<std::string>{"***ERROR*** not implemented"});
}

TEST(QexPLMUloHelpersText, ListOfStrings) {
    // The array starts with an entry because AsListOfString appends. After the integers 4 and 5
    // and the string x it holds four texts.
    QexUloArray<QexUnicodeString> out = {QexUnicodeString("kept")};
    QexUloAny ints;
    QexPLMUloHelpers::SetInteger(ints, QexRawCollint{4, 5});
    EXPECT_EQ(QexPLMUloHelpers::AsListOfString(ints, out, Hex, nullptr, nullptr), S_OK);
    EXPECT_EQ(out, (QexUloArray<QexUnicodeString>{"kept", "4", "5"}));
    EXPECT_EQ(QexPLMUloHelpers::AsListOfString(Strings({"x"}), out, Hex, nullptr, nullptr), S_OK);
    EXPECT_EQ(out.Size(), 4);
    QexUloAny single;
    single.SetInteger(1);
    // Only lists are taken: a single integer fails instead of giving a list of one.
    EXPECT_EQ(QexPLMUloHelpers::AsListOfString(single, out, Hex, nullptr, nullptr), E_FAIL);
}

TEST(QexPLMUloHelpersText, MapDumps) {
    QexUloAny map, s, d, i, b;
    s.SetString("txt");
    d.SetDouble(1234567.5);
    i.SetInteger(-3);
    b.SetBoolean(true);
    map.SetMapItem(QexUloKeyString("s"), s);
    map.SetMapItem(QexUloKeyString("d"), d);
    map.SetMapItem(QexUloKeyString("b"), b);
    map.SetMapItem(QexUloKeyString("i"), i);
    QexUnicodeString text;
    QexPLMUloHelpers::DumpMap(map, text, 1);
    // Items come in the order they were set, and the boolean b is left out. The double has six
    // significant digits here, not the 17 that AsString writes.
    EXPECT_EQ(text.str(), "(s: txt)(d: 1.23457e+06)(i: -3)");
    // Only position 1 writes the map; the others must leave the caller's text alone.
    for (int position : {0, 2, -1}) {
        QexUnicodeString untouched("u");
        QexPLMUloHelpers::DumpMap(map, untouched, position);
        EXPECT_EQ(untouched.str(), "u") << position;
    }
    QexUnicodeString list;
    // The string in the middle is not a map and adds no text, but its separators remain, hence the
    // two commas in a row.
    QexPLMUloHelpers::DumpListContainingMap(QexUloArray<QexUloAny>{map, s, map}, list);
    EXPECT_EQ(list.str(), "(s: txt)(d: 1.23457e+06)(i: -3), , (s: txt)(d: 1.23457e+06)(i: -3)");
}

} // namespace
