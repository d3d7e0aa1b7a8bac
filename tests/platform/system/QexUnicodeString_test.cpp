/*
 * Checks the UTF-8 string class: lengths in characters and bytes, conversion to a plain string,
 * byte round trips, comparison, ordering, hashing and edits in place. The class stores the bytes
 * it is given without checking them, so malformed UTF-8 can be held and read back whole;
 * ConvertToNarrow is the step that refuses it. Search and SubString count positions in bytes, not
 * characters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <qex/QexTextHash.h>
#include <qex/QexUnicodeString.h>

namespace {

TEST(QexUnicodeStringLength, CountsCodePointsAndBytes) {
    struct Case {
        const char* text;
        int chars, bytes;
    };
    // The last text has 1 + 2 + 3 + 4 + 1 = 11 bytes for its 5 characters.
    const Case cases[] = {
        {"", 0, 0},
        {"abc", 3, 3},
        {"\xC3\xA9", 1, 2},         // e acute
        {"\xE2\x82\xAC", 1, 3},     // euro sign
        {"\xF0\x9D\x84\x9E", 1, 4}, // a character beyond the 16-bit range
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9Ez", 5, 11},
    };
    for (const Case& c : cases) {
        const QexUnicodeString text(c.text);
        EXPECT_EQ(text.GetLengthInChar(), c.chars) << c.text;
        EXPECT_EQ(text.GetLengthInByte(), c.bytes) << c.text;
    }
}

TEST(QexUnicodeStringNarrow, GivesTheBytesOfWellFormedUtf8AndFailsCleanlyOtherwise) {
    struct Case {
        std::string bytes;
        bool wellFormed;
    };
    // Some lead bytes narrow the range of the byte after them: ED 9F passes but ED A0 would be a
    // surrogate, and F4 8F passes but F4 90 lies past the last character. Checking only for
    // continuation bytes would let both through.
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", true},
        {"\xED\x9F\xBF", true},     // U+D7FF, just below the surrogates
        {"\xF4\x8F\xBF\xBF", true}, // U+10FFFF, the last character
        {std::string("a\0b", 3), true},
        {"\xED\xA0\x80", false},     // an unpaired surrogate, U+D800
        {"\xED\xBF\xBF", false},     // U+DFFF
        {"\xC0\xAF", false},         // overlong "/"
        {"\xE0\x80\xAF", false},     // overlong, three bytes
        {"\xF0\x80\x80\xAF", false}, // overlong, four bytes
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"\xE2\x82", false},         // cut short
        {"a\x80", false},            // a lone continuation byte
        {"\xFF", false},
    };
    for (const Case& c : cases) {
        const QexUnicodeString text(c.bytes.data(), static_cast<int>(c.bytes.size()));
        // The starting text makes it visible that a failed conversion leaves out as it was.
        QexString out("previous");
        const HRESULT hr = text.ConvertToNarrow(out);
        // PrintToString escapes the bytes, which may be malformed or hold a zero and would spoil a
        // plain message.
        EXPECT_EQ(hr, c.wellFormed ? S_OK : E_FAIL) << testing::PrintToString(c.bytes);
        EXPECT_EQ(out.str(), c.wellFormed ? c.bytes : std::string("previous"))
            << testing::PrintToString(c.bytes);
    }
}

TEST(QexUnicodeStringBytes, RoundTripsAnyBytesThroughConvertToCharAndTheCountConstructor) {
    // What a binary stream writes (ConvertToChar, GetLengthInByte) and reads back (bytes and count).
    const std::string bytes("x\0\xFF\xED\xA0\x80y", 7);
    const QexUnicodeString written(bytes.data(), static_cast<int>(bytes.size()));
    const QexUnicodeString read(written.ConvertToChar(), written.GetLengthInByte());
    EXPECT_EQ(read.str(), bytes);
    EXPECT_TRUE(QexUnicodeString(nullptr, 4).IsEmpty());
    // A negative count gives an empty string; it is not a request to measure the text.
    EXPECT_TRUE(QexUnicodeString("abc", -1).IsEmpty());
    EXPECT_TRUE(QexUnicodeString(static_cast<const char*>(nullptr)).IsEmpty());
}

TEST(QexUnicodeStringCompare, IsAnExactMatchTest) {
    // Compare returns 1 for equal and 0 for different, the opposite of strcmp, so its result must
    // not be used for sorting.
    EXPECT_EQ(QexUnicodeString("ACTIVE").Compare("ACTIVE"), 1);
    EXPECT_EQ(QexUnicodeString("ACTIVE").Compare("active"), 0);
    EXPECT_EQ(QexUnicodeString("ACTIVE").Compare("ACTIVE "), 0);
    EXPECT_EQ(QexUnicodeString("").Compare(QexUnicodeString()), 1);
}

TEST(QexUnicodeStringSortCompare, OrdersByCodePoint) {
    // Code point order, not a case-blind or locale order: upper case before lower case, and a
    // 16-bit character before one beyond that range.
    std::vector<QexUnicodeString> names = {
        "iVYRProcedures", "\xF0\x9D\x84\x9E", "UDOProcedures", "\xEF\xBF\xBF", "z", ""};
    std::sort(names.begin(), names.end(),
              [](const QexUnicodeString& a, const QexUnicodeString& b) { return a.SortCompare(b) < 0; });
    // Comparing UTF-8 by unsigned bytes gives code point order: U+FFFF starts with EF and U+1D11E
    // with F0. Comparing UTF-16 units would swap these two, as the second begins with the
    // surrogate D834.
    const std::vector<QexUnicodeString> expected = {"",  "UDOProcedures", "iVYRProcedures",
                                                    "z", "\xEF\xBF\xBF",  "\xF0\x9D\x84\x9E"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(QexUnicodeString("b").SortCompare("a"), 1);
    EXPECT_EQ(QexUnicodeString("a").SortCompare("a"), 0);
}

TEST(QexUnicodeStringHash, IsTheTextHashOfTheUtf8Bytes) {
    const QexUnicodeString text("PLM1\xC3\xA9provider");
    EXPECT_EQ(text.ComputeHashKey(), QexTextHash(text.str()));
    // Both string classes must hash the same bytes alike, so a key computed from one agrees with
    // the other.
    EXPECT_EQ(text.ComputeHashKey(), text.ToQexString().ComputeHashKey());
}

TEST(QexUnicodeStringOperations, WorkOnTheUtf8BytesAndKeepTheType) {
    QexUnicodeString text(" \xC3\xA9t\xC3\xA9: x'42' ");
    text.Strip();
    EXPECT_EQ(text, "\xC3\xA9t\xC3\xA9: x'42'");
    // The two accented letters take two bytes each and the "t" one, which puts the colon at byte
    // 5; counted in characters it would be 3.
    EXPECT_EQ(text.Search(':'), 5);
    const QexUnicodeString id = text.SubString(7);
    // Here id is x'42', five bytes long. Starting at 2 skips the x and the opening quote, and a
    // count of 5 - 3 = 2 stops before the closing quote.
    EXPECT_EQ(id.SubString(2, id.GetLengthInByte() - 3), "42");
    EXPECT_EQ(text.ReplaceAll("\xC3\xA9", "e"), 2);
    EXPECT_EQ(text.ToUpper(), "ETE: X'42'");
    EXPECT_TRUE(text.StartsWith("ETE"));
    long seconds = 0;
    EXPECT_EQ(QexUnicodeString(" 86400").ConvertToNum(&seconds, "%ld"), 1);
    EXPECT_EQ(seconds, 86400);
    EXPECT_EQ(QexUnicodeString::Format("%s:%d", "\xC3\xA9", 3), "\xC3\xA9:3");
}

} // namespace
