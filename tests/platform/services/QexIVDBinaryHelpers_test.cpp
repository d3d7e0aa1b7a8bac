/*
 * Checks the conversions between hexadecimal text and either raw bytes or an int. Two digits make
 * one byte in both directions, while the int reader takes one to eight digits. Bad text gives an
 * empty result from the byte reader and an error code from the int reader.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include <qex/QexIVDBinaryHelpers.h>

namespace {

TEST(QexIVDBinaryHelpers, HexaNameIsTwoUpperCaseDigitsPerByte) {
    const unsigned char bytes[] = {0x00, 0x0F, 0xA5, 0xFF};
    EXPECT_EQ(QexIVDBinaryHelpers::GetHexaName(QexBinary(bytes, sizeof bytes)), "000FA5FF");
    EXPECT_EQ(QexIVDBinaryHelpers::GetHexaName(QexBinary()), "");
}

struct SeqCase {
    const char* text;
    int length;
    std::string bytes; // empty: refused (or nothing to read)
};

void PrintTo(const SeqCase& c, std::ostream* os) {
    *os << (c.text ? c.text : "null") << "/" << c.length;
}

class SeqFromHexa : public testing::TestWithParam<SeqCase> {};

TEST_P(SeqFromHexa, ReadsEitherCaseAndRefusesBadText) {
    const QexBinary b = QexIVDBinaryHelpers::GetSeqFromHexa(GetParam().text, GetParam().length);
    // The string is built with an explicit size because the data may contain zero bytes, as in the
    // first case.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.GetData()), b.GetSize()), GetParam().bytes);
}

// An odd length, a character that is no digit, a null text and a negative length all give an empty
// binary.
INSTANTIATE_TEST_SUITE_P(Texts, SeqFromHexa,
                         testing::Values(SeqCase{"000fA5FF", 8, std::string("\x00\x0F\xA5\xFF", 4)},
                                         // Only the given length is read.
                                         SeqCase{"4142zz", 4, "AB"}, SeqCase{"414", 3, ""},
                                         SeqCase{"4G", 2, ""}, SeqCase{"", 0, ""}, SeqCase{nullptr, 2, ""},
                                         SeqCase{"41", -2, ""}));

TEST(QexIVDBinaryHelpers, HexaValueReadsUpToEightDigits) {
    int value = -1;
    EXPECT_EQ(QexIVDBinaryHelpers::BuildHexaValueFromChar("7fFF", 4, &value), S_OK);
    EXPECT_EQ(value, 0x7FFF);
    EXPECT_EQ(QexIVDBinaryHelpers::BuildHexaValueFromChar("FFFFFFFF", 8, &value), S_OK);
    // Eight F digits set all 32 bits, which reads as -1 in a signed int.
    EXPECT_EQ(value, -1);
    // 7 is a marker: none of the failing calls below may write to it.
    value = 7;
    // A bad digit gives E_FAIL, whereas a length outside 1 to 8 or a null pointer gives
    // E_INVALIDARG.
    EXPECT_EQ(QexIVDBinaryHelpers::BuildHexaValueFromChar("12x4", 4, &value), E_FAIL);
    EXPECT_EQ(QexIVDBinaryHelpers::BuildHexaValueFromChar("123456789", 9, &value), E_INVALIDARG);
    EXPECT_EQ(QexIVDBinaryHelpers::BuildHexaValueFromChar("1", 0, &value), E_INVALIDARG);
    EXPECT_EQ(QexIVDBinaryHelpers::BuildHexaValueFromChar(nullptr, 1, &value), E_INVALIDARG);
    EXPECT_EQ(QexIVDBinaryHelpers::BuildHexaValueFromChar("1", 1, nullptr), E_INVALIDARG);
    EXPECT_EQ(value, 7);
}

} // namespace
