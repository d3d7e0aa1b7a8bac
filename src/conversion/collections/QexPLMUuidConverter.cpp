/*
 * Decodes hexadecimal text into the bytes of a UUID. GetUuidFromHex checks and narrows the text,
 * then has BuildUnsignedHexaValueFromChar fill a local array, two digits at a time through Nibble,
 * and assigns its output only after all the digits were accepted.
 */
#include "QexPLMUuidConverter.h"

#include <qex/QexCheck.h>

namespace {
int Nibble(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

int QexPLMUuidConverter::BuildUnsignedHexaValueFromChar(const char* text, int length, unsigned char* out) {
    if (!text || !out)
        return 1;
    if (length < 1)
        return 0;
    if (length % 2 != 0)
        return 1;
    for (int i = 0; i < length; i += 2) {
        const int high = Nibble(text[i]), low = Nibble(text[i + 1]);
        if (high < 0 || low < 0)
            return 1;
        // For "7F" high is 7 and low is 15, which gives 7 * 16 + 15 = 127.
        out[i / 2] = static_cast<unsigned char>(high * 16 + low);
    }
    return 0;
}

HRESULT QexPLMUuidConverter::GetUuidFromHex(const QexUnicodeString& text, QexUuid& out) {
    if (!QEX_CHECK(text.GetLengthInChar() == 32))
        return E_UNEXPECTED;
    QexString narrow;
    // Measured again in bytes after the narrowing, since the decoder reads exactly 32 of them.
    if (FAILED(text.ConvertToNarrow(narrow)) || narrow.GetLengthInByte() != 32)
        return E_INVALIDARG;
    QexUuid::Bytes bytes{};
    if (BuildUnsignedHexaValueFromChar(narrow.c_str(), 32, bytes.data()) != 0)
        return E_INVALIDARG;
    out = QexUuid(bytes);
    return S_OK;
}
