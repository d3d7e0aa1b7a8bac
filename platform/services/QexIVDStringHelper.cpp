/*
 * Copies a platform string into a buffer from malloc that the caller owns.
 */
#include <qex/QexIVDStringHelper.h>

#include <cstdlib>
#include <cstring>

HRESULT QexIVDStringHelper::ConvertToUTF8(const QexUnicodeString& text, char*& oBytes,
                                          std::int64_t& oLength) {
    // The platform string is UTF-8 inside: the conversion is a copy.
    const std::size_t length = static_cast<std::size_t>(text.GetLengthInByte());
    // The extra byte is for the NUL and keeps the request above zero for an empty text, so null
    // means failure.
    oBytes = static_cast<char*>(std::malloc(length + 1));
    oLength = 0;
    if (!oBytes)
        return E_OUTOFMEMORY;
    std::memcpy(oBytes, text.ConvertToChar(), length);
    oBytes[length] = '\0';
    oLength = static_cast<std::int64_t>(length);
    return S_OK;
}
