/*
 * Checks the byte string class through tables of cases: search, substring, replacement, case
 * change, strip, printf-style formatting, scanf-style number reading, ordering and hashing.
 * Positions and lengths count bytes, and positions outside the string are clamped or answered with
 * a neutral value such as -1, an empty text or a zero byte. ReplaceAll changes the string it is
 * called on and returns the number of replacements, so its test builds a fresh string for each
 * case.
 */
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <limits>
#include <string>

#include <qex/QexString.h>
#include <qex/QexTextHash.h>

namespace {

struct SearchCase {
    const char* text;
    const char* what;
    int from;
    int expected;
};

TEST(QexStringSearch, FindsTheFirstOccurrenceAtOrAfterFrom) {
    // A negative from counts as 0, so "bc" from -4 is found at 1. An empty text is found at from
    // itself as far as the length: in six bytes, 6 gives 6 and 7 gives -1.
    const SearchCase cases[] = {
        {"abcabc", "c", 0, 2},   {"abcabc", "c", 3, 5},  {"abcabc", "c", 6, -1},
        {"abcabc", "bc", -4, 1}, {"abcabc", "x", 0, -1}, {"abcabc", "", 6, 6},
        {"abcabc", "", 7, -1},   {"abc", "abcd", 0, -1}, {"", "", 0, 0},
    };
    for (const SearchCase& c : cases) {
        EXPECT_EQ(QexString(c.text).Search(c.what, c.from), c.expected)
            << c.text << " / " << c.what << " @" << c.from;
        // One-byte texts also go through the single-character overload, which must give the same
        // position.
        if (std::string(c.what).size() == 1) {
            EXPECT_EQ(QexString(c.text).Search(c.what[0], c.from), c.expected)
                << c.text << " / '" << c.what << "'";
        }
    }
}

TEST(QexStringSubString, ClampsToTheString) {
    struct Case {
        int from, count;
        const char* expected;
    };
    // A count of -1 takes the rest. {-3, 2} gives "ab": the start moves up to 0 and the count
    // stays 2, not shortened by the three positions before the string.
    const Case cases[] = {{0, -1, "abcdef"}, {2, 3, "cde"}, {4, 10, "ef"}, {-3, 2, "ab"},
                          {6, 1, ""},        {9, -1, ""},   {1, 0, ""}};
    const QexString text("abcdef");
    for (const Case& c : cases)
        EXPECT_EQ(text.SubString(c.from, c.count), c.expected) << c.from << "," << c.count;
}

TEST(QexStringReplaceAll, ReplacesLeftToRightWithoutRescanning) {
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        const char* expected;
        int count;
    };
    // In "aaa" the match at 0 takes two bytes and the search goes on at 2, where a single "a" is
    // too short, hence "ba" and a count of 1. An empty search text replaces nothing.
    const Case cases[] = {
        {"a&b&", "&", "&amp;", "a&amp;b&amp;", 2}, // the inserted "&" is not replaced again
        {"aaa", "aa", "b", "ba", 1},
        {"ab", "a", "aa", "aab", 1},
        {"abc", "abc", "", "", 1},
        {"abc", "x", "y", "abc", 0},
        {"abc", "", "y", "abc", 0},
        {"", "a", "b", "", 0},
    };
    for (const Case& c : cases) {
        QexString text(c.text);
        EXPECT_EQ(text.ReplaceAll(c.what, c.with), c.count) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(QexStringCase, ChangesAsciiLettersOnly) {
    // C3 A9 and C3 89 are the two cases of one accented letter; both pass through unchanged, as
    // none of their bytes is an ASCII letter.
    QexString text("aBz-09 \xC3\xA9\xC3\x89");
    EXPECT_EQ(text.ToUpper(), "ABZ-09 \xC3\xA9\xC3\x89");
    EXPECT_EQ(text.ToLower(), "abz-09 \xC3\xA9\xC3\x89");
}

TEST(QexStringStrip, RemovesWhiteSpaceAtBothEndsOnly) {
    // The no-break space, bytes C2 A0, is kept: it does not count as white space here.
    const std::pair<const char*, const char*> cases[] = {
        {" \t a  b \r\n\v\f", "a  b"}, {"   ", ""}, {"", ""}, {"x", "x"}, {"\xC2\xA0x", "\xC2\xA0x"}};
    for (const auto& [text, expected] : cases) {
        QexString s(text);
        EXPECT_EQ(s.Strip(), expected) << '[' << text << ']';
    }
}

TEST(QexStringFormat, WritesPrintfTextsWithPortable64BitFormats) {
    EXPECT_EQ(QexString::Format("%d", -5), "-5");
    EXPECT_EQ(QexString::Format("%016d", 1), "0000000000000001");
    EXPECT_EQ(QexString::Format("%" PRId64, std::numeric_limits<std::int64_t>::min()),
              "-9223372036854775808");
    EXPECT_EQ(QexString::Format("%" PRIu64, std::numeric_limits<std::uint64_t>::max()),
              "18446744073709551615");
    // By default %g keeps six significant digits, so 1234567.5 is rounded to 1.23457e+06.
    EXPECT_EQ(QexString::Format("%g", 1234567.5), "1.23457e+06");
    EXPECT_EQ(QexString::Format("%s=%u", "n", 7u), "n=7");
    EXPECT_EQ(QexString::Format(nullptr), "");
    // Past the first buffer: the whole text, not a cut one.
    const std::string longText(1000, 'x');
    EXPECT_EQ(QexString::Format("<%s>", longText.c_str()), "<" + longText + ">");
}

template <class T> struct NumberCase {
    const char* text;
    const char* format;
    int read;
    T value; // when read is 1
};

template <class T> void CheckNumbers(std::initializer_list<NumberCase<T>> cases) {
    for (const NumberCase<T>& c : cases) {
        // No table expects 99, so finding it afterwards shows that a refused reading left the
        // target alone.
        const T untouched = static_cast<T>(99);
        T value = untouched;
        EXPECT_EQ(QexString(c.text).ConvertToNum(&value, c.format), c.read)
            << '[' << c.text << "] " << c.format;
        EXPECT_EQ(value, c.read == 1 ? c.value : untouched) << '[' << c.text << "] " << c.format;
    }
}

TEST(QexStringConvertToNum, ReadsLikeScanfButRefusesWhatScanfWouldWrap) {
    // 2147483647 is the largest int and is read; 2147483648 is one past it and gives 0 instead of
    // a wrapped value. Text after the number is ignored, as in "-7xyz".
    CheckNumbers<int>({
        {"42", "%d", 1, 42},
        {" \t-7xyz", "%d", 1, -7},
        {"+5", "%d", 1, 5},
        {"2147483647", "%d", 1, 2147483647},
        {"+-5", "%d", 0, 0},
        {"abc", "%d", 0, 0},
        {"", "%d", 0, 0},
        {"2147483648", "%d", 0, 0},
        {"12", "%ld", 0, 0},   // the format names another type
        {"12", "%I64d", 0, 0}, // not a format of this platform
        {"12", nullptr, 0, 0},
    });
    CheckNumbers<std::int64_t>({
        {"-9223372036854775808", "%" SCNd64, 1, std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", "%" SCNd64, 0, 0},
    });
    // A minus sign is refused for unsigned types, where scanf would turn -1 into the largest
    // value.
    CheckNumbers<std::uint64_t>({
        {"18446744073709551615", "%" SCNu64, 1, std::numeric_limits<std::uint64_t>::max()},
        {"-1", "%" SCNu64, 0, 0},
    });
    CheckNumbers<unsigned>(
        {{"4294967295", "%u", 1, 4294967295u}, {"-1", "%u", 0, 0}, {"4294967296", "%u", 0, 0}});
    // 1e999 is past the range of a double and is refused rather than read as infinity.
    CheckNumbers<double>({
        {"1.5e3", "%le", 1, 1500.0},
        {" .5;", "%lf", 1, 0.5},
        {"-2", "%lg", 1, -2.0},
        {"1e999", "%le", 0, 0},
        {"x", "%le", 0, 0},
        {"1.5", "%e", 0, 0}, // a float conversion into a double
    });
    CheckNumbers<float>({{"0.25", "%g", 1, 0.25f}, {"0.25", "%lg", 0, 0}});
    int* none = nullptr;
    EXPECT_EQ(QexString("1").ConvertToNum(none, "%d"), 0);
}

TEST(QexStringOrder, SortsAndHashesByBytes) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Bytes compare as unsigned: C3 ranks above "z", which is 7A, while signed chars would reverse
    // the two. A text that is a prefix of another comes first.
    const Case cases[] = {{"a", "b", -1}, {"b", "a", 1},  {"ab", "ab", 0},     {"a", "ab", -1},
                          {"", "a", -1},  {"Z", "a", -1}, {"\xC3\xA9", "z", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(QexString(c.a)._SortCUS(QexString(c.b)), c.order) << c.a << " / " << c.b;
    EXPECT_EQ(QexString("abc").ComputeHashKey(), QexTextHash("abc"));
}

TEST(QexTextHash, IsFnv1a32) {
    // The empty text gives the FNV offset basis itself, since no byte is mixed in.
    EXPECT_EQ(QexTextHash(""), 0x811C9DC5u);
    EXPECT_EQ(QexTextHash("a"), 0xE40C292Cu);
    EXPECT_EQ(QexTextHash("foobar"), 0xBF9CF968u);
}

TEST(QexStringBytes, KeepsEmbeddedZerosAndAnswersZeroOutsideTheString) {
    // The count of 3 carries the "b" past the zero byte. Because an index outside the string also
    // answers zero, only the length tells the stored zero at 1 from the one at 3.
    const QexString text("a\0b", 3);
    EXPECT_EQ(text.GetLengthInByte(), 3);
    EXPECT_EQ(text[1], '\0');
    EXPECT_EQ(text[2], 'b');
    EXPECT_EQ(text[3], '\0');
    EXPECT_EQ(text[-1], '\0');
    EXPECT_TRUE(QexString(nullptr, 5).IsEmpty());
}

} // namespace
