/*
 * Checks the text form, comparison and hash of GUID values. One sample goes through writing,
 * reading and changes of single bytes.
 */
#include <gtest/gtest.h>

#include <qex/QexGUID.h>

#include <cstring>
#include <string>

namespace {

// All 16 bytes differ, so a swapped field or a wrong byte order would show in the text.
constexpr GUID kSample = {0x0A1B2C3D, 0x4E5F, 0x6071, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};

TEST(QexGUID, TextFormIsBracedUpperCaseInFieldOrder) {
    EXPECT_EQ(QexGuidToText(kSample), "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    EXPECT_EQ(QexGuidToText(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
}

TEST(QexGUID, ReadsTheTextFormAndRefusesAnythingElse) {
    struct Case {
        const char* text;
        bool read;
    };
    // Braces may be both present or both absent, and lower case is read. Among the refused are a
    // single brace, a digit that is not hexadecimal, a hyphen one digit late and a last group of
    // 11 digits.
    const Case cases[] = {
        {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", true},  {"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9", true},
        {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", false},  {"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", false},
        {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FG}", false}, {"{0A1B2C3D-4E5F-60718-293-A4B5C6D7E8F9}", false},
        {"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}", false},  {"", false},
    };
    for (const Case& c : cases) {
        GUID out = GUID_NULL;
        EXPECT_EQ(QexGuidFromText(c.text, out), c.read) << c.text;
        EXPECT_TRUE(out == (c.read ? kSample : GUID_NULL)) << c.text; // untouched when refused
    }
}

TEST(QexGUID, EqualityAndHashSeeEverySixteenthByte) {
    for (std::size_t i = 0; i < sizeof(GUID); ++i) {
        GUID changed = kSample;
        // Flips one bit of one byte, so a byte left out of the equality, the order or the hash is
        // caught.
        reinterpret_cast<unsigned char*>(&changed)[i] ^= 0x01;
        EXPECT_FALSE(changed == kSample) << "byte " << i;
        EXPECT_TRUE(changed != kSample) << "byte " << i;
        EXPECT_TRUE(changed < kSample || kSample < changed) << "byte " << i;
        EXPECT_NE(QexGuidHash{}(changed), QexGuidHash{}(kSample)) << "byte " << i;
    }
    GUID copy;
    std::memcpy(&copy, &kSample, sizeof copy);
    EXPECT_TRUE(copy == kSample);
    EXPECT_FALSE(copy < kSample);
}

} // namespace
