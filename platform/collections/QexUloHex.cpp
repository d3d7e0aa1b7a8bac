/*
 * Converts bytes and UUIDs to hexadecimal text and back; the decoders check the text's length,
 * then share Decode.
 */
#include <qex/QexUloHex.h>

#include <string>
#include <vector>

namespace {

// Decodes text into out (text.size() / 2 bytes); false at the first character that is not a digit.
bool Decode(std::string_view text, QexByte* out) {
    // An odd last character would be skipped without failing, so callers compare the length first.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = QexUlo::HexDigitValue(text[i]), lo = QexUlo::HexDigitValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // The first digit is the high half: "4F" gives 4 << 4 | 15 = 79.
        out[i / 2] = static_cast<QexByte>(hi << 4 | lo);
    }
    return true;
}

} // namespace

namespace QexUlo {

QexUnicodeString BytesToHex(const void* bytes, std::size_t count) {
    std::string text;
    if (!bytes)
        return text;
    QexHexDigits::AppendBytes(text, bytes, count);
    return QexUnicodeString(std::move(text));
}

HRESULT HexToBytes(std::string_view text, QexBinary& out) {
    if (text.size() % 2)
        return E_INVALIDARG;
    // Decoding into a local buffer leaves out unchanged when a digit is bad.
    std::vector<QexByte> bytes(text.size() / 2);
    if (!Decode(text, bytes.data()))
        return E_INVALIDARG;
    out = QexBinary(std::move(bytes));
    return S_OK;
}

QexUnicodeString UuidToHex(const QexUuid& uuid, int) {
    return BytesToHex(uuid.GetBytes().data(), 16);
}

HRESULT HexToBytes(std::string_view text, void* out, std::size_t size) {
    // Decode writes straight into the caller's buffer, so bytes before a bad digit are already
    // overwritten on failure.
    if (!out || text.size() != 2 * size || !Decode(text, static_cast<QexByte*>(out)))
        return E_INVALIDARG;
    return S_OK;
}

HRESULT HexToUuid(std::string_view text, QexUuid& out, int) {
    // Local bytes keep the caller's UUID unchanged on failure.
    QexUuid::Bytes bytes;
    if (FAILED(HexToBytes(text, bytes.data(), bytes.size())))
        return E_INVALIDARG;
    out.SetBytes(bytes.data());
    return S_OK;
}

} // namespace QexUlo
