/*
 * Checks conversions between bytes and hexadecimal text and between doubles and their encoded
 * text, then the refusal of the tube factory, all through static calls.
 */
#include <gtest/gtest.h>

#include <havrel/QexPLMBinaryHelpers.h>
#include <havrel/QexPLMDBAbstractionServices.h>
#include <havrel/QexPLMTubeFactory.h>

namespace {

// The forwarders are the library's exported door to the runtime services: each answers as they do.
TEST(QexPLMForwarders, AnswerAsTheRuntimeServices) {
    const unsigned char bytes[] = {0xAB, 0x01};
    EXPECT_EQ(QexPLMBinaryHelpers::GetHexaName(QexBinary(bytes, 2)), "AB01");
    // Lower-case digits are accepted, and the length counts characters: 4 of them give 2 bytes.
    EXPECT_EQ(QexPLMBinaryHelpers::GetSeqFromHexa("ab01", 4), QexBinary(bytes, 2));
    int value = 0;
    EXPECT_EQ(QexPLMBinaryHelpers::BuildHexaValueFromChar("1F", 2, &value), S_OK);
    // 1F is 1 * 16 + 15.
    EXPECT_EQ(value, 31);

    QexUnicodeString text;
    EXPECT_EQ(QexPLMDBAbstractionServices::GetCEncodedDouble(0.25, text), S_OK);
    double d = 0;
    EXPECT_EQ(QexPLMDBAbstractionServices::GetDoubleFromCEncodedString(text, d), S_OK);
    EXPECT_EQ(d, 0.25);
    EXPECT_EQ(QexPLMDBAbstractionServices::GetDoubleFromCEncodedString("x", d), E_FAIL);
    EXPECT_EQ(QexPLMDBAbstractionServices::IsAlmostEqual(d, d, 0), 1);

    // Never dereferenced: it only has to differ from null, to show that the refused call clears
    // the output.
    auto* tube = reinterpret_cast<QexIComSidlStreamTube*>(1);
    EXPECT_EQ(QexPLMTubeFactory::CreateTube(nullptr, &tube), E_NOTIMPL);
    EXPECT_EQ(tube, nullptr);
}

} // namespace
