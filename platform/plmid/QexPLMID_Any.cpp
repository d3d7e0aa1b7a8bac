#include <qex/QexPLMID_Any.h>

#include <string>
#include <utility>

#include <qex/QexTextHash.h>
#include <qex/QexUnicodeString.h>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

HRESULT QexPLMID_Any::FromString(std::string_view text) {
    if (text.size() != 2 * _bytes.size())
        return E_INVALIDARG;
    Bytes bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return E_INVALIDARG;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    _bytes = bytes;
    return S_OK;
}

QexUnicodeString QexPLMID_Any::ToString() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * _bytes.size());
    for (const std::uint8_t b : _bytes) {
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return QexUnicodeString(std::move(text));
}

int QexPLMID_Any::Compare(const QexPLMID_Any& other) const {
    const auto order = *this <=> other;
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::uint32_t QexPLMID_Any::ComputeHashKey() const {
    return QexTextHash(std::string_view(reinterpret_cast<const char*>(_bytes.data()), _bytes.size()));
}
