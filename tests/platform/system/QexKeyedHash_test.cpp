/*
 * Pins the keyed hash to the SipHash-2-4 reference values and checks that the form without a key
 * argument is stable within the process but differs from two fixed keys.
 */
#include <gtest/gtest.h>

#include <string>

#include <qex/QexKeyedHash.h>

namespace {

// The reference vectors of SipHash-2-4: key 00 01 .. 0f, messages 00 01 .. (n - 1).
TEST(QexKeyedHash, GivesTheReferenceValuesUnderTheReferenceKey) {
    // The key bytes are read as two little-endian words, so 00 is the lowest byte of k0 and 0f the
    // highest of k1.
    const std::uint64_t k0 = 0x0706050403020100ull, k1 = 0x0f0e0d0c0b0a0908ull;
    // Lengths 7 and 8 lie either side of SipHash's 8-byte block.
    const struct {
        std::size_t length;
        std::uint64_t hash;
    } cases[] = {{0, 0x726fdb47dd0e0e31ull}, {1, 0x74f839c593dc67fdull},  {7, 0xab0200f58b01d137ull},
                 {8, 0x93f5f5799a932462ull}, {15, 0xa129ca6149be45e5ull}, {63, 0x958a324ceb064572ull}};
    std::string message;
    for (int i = 0; i < 64; ++i)
        message.push_back(static_cast<char>(i));
    for (const auto& c : cases)
        EXPECT_EQ(QexKeyedHash(std::string_view(message).substr(0, c.length), k0, k1), c.hash) << c.length;
}

TEST(QexKeyedHash, TheProcessKeyIsNotAFixedOne) {
    EXPECT_EQ(QexKeyedHash("name"), QexKeyedHash("name"));
    EXPECT_NE(QexKeyedHash(""), QexKeyedHash("", 0, 0));
    EXPECT_NE(QexKeyedHash("name"), QexKeyedHash("name", 0x0706050403020100ull, 0x0f0e0d0c0b0a0908ull));
}

} // namespace
