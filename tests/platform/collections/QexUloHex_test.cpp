/*
 * Checks the conversion between bytes and hexadecimal text, for UUIDs of fixed size and for runs
 * of bytes. Writing gives upper-case digits and reading takes either case. Refused text gives
 * E_INVALIDARG and leaves the output as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include <qex/QexUloHex.h>

namespace {

const QexUuid::Bytes kCounting = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                  0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

TEST(QexUloHex, UuidIsWrittenAsThirtyTwoUpperCaseDigitsInByteOrder) {
    EXPECT_EQ(QexUlo::UuidToHex(QexUuid(kCounting), 0), "00112233445566778899AABBCCDDEEFF");
    EXPECT_EQ(QexUlo::UuidToHex(QexUuid::Null()).str(), std::string(32, '0'));
}

TEST(QexUloHex, OnlyExactlyThirtyTwoDigitsReadAsAUuid) {
    const struct {
        std::string text;
        bool ok;
    } cases[] = {
        {"00112233445566778899AABBCCDDEEFF", true},
        {"00112233445566778899aabbccddeeff", true},
        {"00112233445566778899AaBbCcDdEeFf", true},
        {"00112233445566778899AABBCCDDEEF", false},   // 31
        {"00112233445566778899AABBCCDDEEFF0", false}, // 33
        {"00112233445566778899AABBCCDDEEFG", false},
        {"{0112233445566778899AABBCCDDEEFF", false},
        {"00112233-4455-6677-8899-AABBCCDDEEFF", false},
        {" 0112233445566778899AABBCCDDEEFF", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // A fresh null UUID for each case, so a refused text that had already written some bytes
        // would show up below.
        QexUuid out = QexUuid::Null();
        EXPECT_EQ(QexUlo::HexToUuid(c.text, out, 0), c.ok ? S_OK : E_INVALIDARG) << c.text;
        EXPECT_EQ(out, c.ok ? QexUuid(kCounting) : QexUuid::Null()) << c.text;
    }
}

TEST(QexUloHex, BytesRoundTripAndBadTextLeavesTheOutputAlone) {
    const QexByte bytes[] = {0x0F, 0xF0, 0x5A};
    EXPECT_EQ(QexUlo::BytesToHex(bytes, 3), "0FF05A");
    EXPECT_EQ(QexUlo::BytesToHex(nullptr, 3), "");
    // Starts with one byte, so the three bytes expected after reading show that the size is
    // replaced too.
    QexBinary out(bytes, 1);
    EXPECT_EQ(QexUlo::HexToBytes("0ff05a", out), S_OK);
    EXPECT_EQ(out, QexBinary(bytes, 3));
    // The first two have an odd number of digits. The last two have an even length but hold a
    // character that is no hexadecimal digit, which a parser accepting prefixes or signs might let
    // through.
    for (const char* bad : {"0", "0FF", "0X", "+1"}) {
        EXPECT_EQ(QexUlo::HexToBytes(bad, out), E_INVALIDARG) << bad;
        EXPECT_EQ(out, QexBinary(bytes, 3));
    }
    EXPECT_EQ(QexUlo::HexToBytes("", out), S_OK);
    EXPECT_TRUE(out.IsEmpty());
}

} // namespace
