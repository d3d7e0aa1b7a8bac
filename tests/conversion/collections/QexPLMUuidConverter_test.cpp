/*
 * Checks that 32 hexadecimal digits become the 16 bytes of a QexUuid in text order, and that other
 * texts are refused without touching the output. The byte reader underneath is also called
 * directly, where 0 means success and 1 failure. A last test covers the adapter that appends a
 * list of strings to an array.
 */
#include <gtest/gtest.h>

#include <havrel/QexPLMUloCollectionsAdapters.h>
#include <havrel/QexPLMUuidConverter.h>
#include <qex/QexCheckCapture.h>

// Reaches the private byte reader.
class QexPLMUuidConverterTesting {
public:
    static int Build(const char* text, int length, unsigned char* out) {
        return QexPLMUuidConverter::BuildUnsignedHexaValueFromChar(text, length, out);
    }
};

namespace {

TEST(QexPLMUuidConverter, DigitsGiveTheirBytesInTextOrderInEitherCase) {
    const QexUuid::Bytes expected = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                     0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    for (const char* text : {"00112233445566778899AABBCCDDEEFF", "00112233445566778899aabbccddeeff"}) {
        QexUuid out = QexUuid::Null();
        EXPECT_EQ(QexPLMUuidConverter::GetUuidFromHex(text, out), S_OK) << text;
        EXPECT_EQ(out.GetBytes(), expected) << text;
    }
}

TEST(QexPLMUuidConverter, RefusedTexts) {
    QexCheckCapture checks;
    const QexUuid before = QexUuid::Null();
    struct Case {
        const char* text;
        HRESULT hr;
    };
    // Wrong lengths give E_UNEXPECTED, while 32 characters with a non-digit among them give
    // E_INVALIDARG. The last row takes 34 bytes in UTF-8, so its code shows that the length is
    // counted in characters.
    const Case cases[] = {
        {"0011223344556677889900AABBCCDDE", E_UNEXPECTED},   // 31
        {"00112233445566778899AABBCCDDEEFF0", E_UNEXPECTED}, // 33
        {"", E_UNEXPECTED},
        {"00112233445566778899AABBCCDDEEFG", E_INVALIDARG},
        {"0011223344556677 899AABBCCDDEEFF", E_INVALIDARG},
        {"éé112233445566778899AABBCCDDEEFF", E_INVALIDARG}, // 32 characters, not 32 bytes
    };
    for (const Case& c : cases) {
        QexUuid out = before;
        EXPECT_EQ(QexPLMUuidConverter::GetUuidFromHex(c.text, out), c.hr) << c.text;
        EXPECT_EQ(out, before) << c.text;
    }
    // Six texts are refused but three checks fail, as many as there are rows of wrong length.
    EXPECT_EQ(checks.Failed().size(), 3u);
}

TEST(QexPLMUuidConverter, ByteReader) {
    // The 9s are markers that show which bytes the reader has written.
    unsigned char out[4] = {9, 9, 9, 9};
    EXPECT_EQ(QexPLMUuidConverterTesting::Build(nullptr, 2, out), 1);
    EXPECT_EQ(QexPLMUuidConverterTesting::Build("AB", 2, nullptr), 1);
    EXPECT_EQ(QexPLMUuidConverterTesting::Build("ABC", 3, out), 1);
    // A length of zero is a success that writes nothing.
    EXPECT_EQ(QexPLMUuidConverterTesting::Build("AB", 0, out), 0);
    EXPECT_EQ(out[0], 9);
    // The reader stores each byte as it goes: A1 is already in out[0] when zz fails, and out[1]
    // keeps its marker. A caller must not use the buffer after a 1.
    EXPECT_EQ(QexPLMUuidConverterTesting::Build("A1zz", 4, out), 1);
    EXPECT_EQ(out[0], 0xA1);
    EXPECT_EQ(out[1], 9);
}

TEST(QexPLMUloCollectionsAdapters, StringsAreAppendedAfterWhatTheArrayHolds) {
    QexUloArray<QexString> array = {QexString("first")};
    QexPLMUloCollectionsAdapters::QexLISTVQexStringToQexUloArrayQexString(QexListValQexString{"a", "b"},
                                                                          array);
    EXPECT_EQ(array, (QexUloArray<QexString>{"first", "a", "b"}));
}

} // namespace
