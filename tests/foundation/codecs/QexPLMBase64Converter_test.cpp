/*
 * Checks Base64 encoding and decoding against tables of known pairs, then the cases the tables
 * cannot hold: small or null buffers, characters to refuse, blocks too large for an int and a
 * round trip of all byte values. The encoder is tried through its string form and its raw buffer
 * form, and the decoder through a char pointer and a QexString, which must agree. Outputs often
 * start as "stale", so a call that leaves its output untouched does not pass by accident.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <string>
#include <vector>

#include <havrel/QexPLMBase64Converter.h>

namespace {

// Takes a view with a length, so zero bytes inside a std::string are kept instead of ending the
// data.
QexBinary Bytes(std::string_view s) {
    return QexBinary(s.data(), s.size());
}
std::string Text(const QexBinary& b) {
    return std::string(reinterpret_cast<const char*>(b.GetData()), b.GetSize());
}

struct EncodeCase {
    std::string bytes;
    const char* base64;
};

// googletest finds this through the namespace of EncodeCase, so the two have to stay together.
void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << '"' << c.base64 << '"';
}

class Base64Encode : public testing::TestWithParam<EncodeCase> {};

TEST_P(Base64Encode, GivesStandardPaddedTextAndItsSize) {
    const QexBinary block = Bytes(GetParam().bytes);
    QexString out("stale");
    EXPECT_EQ(QexPLMBase64Converter::QexBinaryToBase64String(block, out), S_OK);
    EXPECT_EQ(out, GetParam().base64);
    // The size counts padding but no terminator: "Ma" gives 4 for "TWE=".
    EXPECT_EQ(QexPLMBase64Converter::GetBase64StringSize(block),
              static_cast<int>(std::strlen(GetParam().base64)));
}

// The bytes FF FE 00 split into the six-bit values 63, 63, 56 and 0, which are "//4A". FB FF gives
// 62, 63 and 60, then one pad: "+/8=". The explicit length 3 keeps the zero byte, which a plain
// literal would lose.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Encode,
                         testing::Values(EncodeCase{"", ""}, EncodeCase{"M", "TQ=="},
                                         EncodeCase{"Ma", "TWE="}, EncodeCase{"Man", "TWFu"},
                                         EncodeCase{"foobar", "Zm9vYmFy"}, EncodeCase{"fooba", "Zm9vYmE="},
                                         // Bytes are unsigned: the high bit reaches the top characters.
                                         EncodeCase{std::string("\xFF\xFE\x00", 3), "//4A"},
                                         EncodeCase{std::string("\xFB\xFF", 2), "+/8="}));

TEST(QexPLMBase64Converter, BufferFormWritesNoTerminatorAndRefusesSmallOrNullBuffers) {
    const QexBinary block = Bytes("Ma");
    char buffer[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(QexPLMBase64Converter::QexBinaryToBase64String(block, buffer), S_OK);
    // Four characters are written and the two after them keep their 'x', so a caller who needs a C
    // string has to add the terminator.
    EXPECT_EQ(std::string(buffer, 6), "TWE=xx");

    char small[3] = {'x', 'x', 'x'};
    // Three characters cannot hold the four of "TWE=". The size is checked before anything is
    // written, so the buffer stays as it was.
    EXPECT_EQ(QexPLMBase64Converter::QexBinaryToBase64String(block, small, 3), E_INVALIDARG);
    EXPECT_EQ(std::string(small, 3), "xxx");
    // Exactly four is enough, because no room for a terminator is asked for.
    EXPECT_EQ(QexPLMBase64Converter::QexBinaryToBase64String(block, buffer, 4), S_OK);
    EXPECT_EQ(QexPLMBase64Converter::QexBinaryToBase64String(block, nullptr), E_INVALIDARG);
    EXPECT_EQ(QexPLMBase64Converter::QexBinaryToBase64String(block, nullptr, 100), E_INVALIDARG);
}

struct DecodeCase {
    const char* text;
    std::string bytes;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\"";
}

class Base64Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Base64Decode, DecodesCompleteGroups) {
    QexBinary out = Bytes("stale");
    EXPECT_EQ(QexPLMBase64Converter::Base64StringToQexBinary(GetParam().text, out), S_OK);
    EXPECT_EQ(Text(out), GetParam().bytes);
    QexBinary viaString;
    EXPECT_EQ(QexPLMBase64Converter::Base64StringToQexBinary(QexString(GetParam().text), viaString), S_OK);
    EXPECT_EQ(viaString, out);
}

// Only whole groups of four are decoded: "TWFuTQ" has six characters, so "TWFu" gives "Man" and
// "TQ" is dropped. Fewer than four characters give an empty result and still S_OK.
INSTANTIATE_TEST_SUITE_P(
    Texts, Base64Decode,
    testing::Values(DecodeCase{"", ""}, DecodeCase{"TWFu", "Man"}, DecodeCase{"TWE=", "Ma"},
                    DecodeCase{"TQ==", "M"}, DecodeCase{"Zm9vYmFy", "foobar"},
                    DecodeCase{"//4A", std::string("\xFF\xFE\x00", 3)},
                    // The incomplete trailing group is ignored.
                    DecodeCase{"TWFuTQ", "Man"}, DecodeCase{"TWF", ""},
                    // Shorter than one group, padding only: nothing, not a negative length.
                    DecodeCase{"=", ""}, DecodeCase{"==", ""}, DecodeCase{"ab=", ""},
                    DecodeCase{"====", ""}));

// A character outside the alphabet, or anything after padding, is not Base64: the text is refused and
// nothing is decoded, rather than answering S_OK with other bytes.
TEST(QexPLMBase64Converter, RefusesCharactersOutsideTheAlphabetAndPaddingInTheMiddle) {
    // Both groups of "QQ==QUJD" would be valid alone; the padding before the end is what refuses
    // it. "TWFuTW*" shows that the incomplete tail is checked too, although its characters are not
    // decoded.
    for (const char* text : {"T*Fu", "TWFu\n", "TW u", "QQ==QUJD", "TQ==TQ==", "TW=u", "TQ==T", "TWFuTW*"}) {
        SCOPED_TRACE(text);
        QexBinary out = Bytes("stale");
        EXPECT_EQ(QexPLMBase64Converter::Base64StringToQexBinary(text, out), E_INVALIDARG);
        // A refusal also clears the output, so neither the old bytes nor the groups decoded before
        // the error are left in it.
        EXPECT_TRUE(out.IsEmpty());
        QexBinary viaString = Bytes("stale");
        EXPECT_EQ(QexPLMBase64Converter::Base64StringToQexBinary(QexString(text), viaString), E_INVALIDARG);
        EXPECT_TRUE(viaString.IsEmpty());
    }
}

// From 1.5 GiB the encoding no longer fits an int: it is refused, never written past a small buffer.
TEST(QexPLMBase64Converter, EncodingsBeyondAnIntAreRefused) {
    // 3 * 2^29 bytes are 2^29 groups of four characters, 2^31 in all and one more than the largest
    // int. The shift is done in size_t because it would overflow an int, and the test really
    // allocates the 1.5 GiB.
    const QexBinary block(std::vector<QexByte>(std::size_t{3} << 29)); // 1.5 GiB: 2^31 characters
    EXPECT_EQ(QexPLMBase64Converter::GetBase64StringSize(block), -1);
    char small[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(QexPLMBase64Converter::QexBinaryToBase64String(block, small, 8), E_INVALIDARG);
    EXPECT_EQ(std::string(small, 8), "xxxxxxxx");
    // This form is not told the buffer's size, so refusing before the first write is all that
    // protects the eight bytes.
    EXPECT_EQ(QexPLMBase64Converter::QexBinaryToBase64String(block, small), E_INVALIDARG);
    QexString out("stale");
    EXPECT_EQ(QexPLMBase64Converter::QexBinaryToBase64String(block, out), E_INVALIDARG);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(QexPLMBase64Converter, NullTextDecodesAsEmpty) {
    QexBinary out = Bytes("stale");
    // The cast selects the char pointer form. Null counts as an empty text, not as an invalid
    // argument.
    EXPECT_EQ(QexPLMBase64Converter::Base64StringToQexBinary(static_cast<const char*>(nullptr), out), S_OK);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(QexPLMBase64Converter, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    // The lengths cover each kind of ending: 1 and 256 leave one byte over, 2 and 254 leave two,
    // and 3 leaves none. The last one contains every byte value.
    for (std::size_t n :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{254}, std::size_t{256}}) {
        const QexBinary block = Bytes(std::string_view(all).substr(0, n));
        QexString text;
        ASSERT_EQ(QexPLMBase64Converter::QexBinaryToBase64String(block, text), S_OK);
        QexBinary back;
        ASSERT_EQ(QexPLMBase64Converter::Base64StringToQexBinary(text, back), S_OK);
        EXPECT_EQ(back, block) << n;
    }
}

} // namespace
