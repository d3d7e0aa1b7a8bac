/*
 * Converts the 16 raw bytes to and from hexadecimal text, and orders and hashes them.
 */
#include <qex/QexPLMID_Any.h>

#include <string>
#include <utility>

#include <qex/QexTextHash.h>
#include <qex/QexUloHex.h>
#include <qex/QexUnicodeString.h>

HRESULT QexPLMID_Any::FromString(std::string_view text) {
    // Decoding goes to a local buffer, so text that fails part-way leaves _bytes untouched.
    Bytes bytes;
    if (FAILED(QexUlo::HexToBytes(text, bytes.data(), bytes.size())))
        return E_INVALIDARG;
    _bytes = bytes;
    return S_OK;
}

QexUnicodeString QexPLMID_Any::ToString() const {
    return QexUlo::BytesToHex(_bytes.data(), _bytes.size());
}

int QexPLMID_Any::Compare(const QexPLMID_Any& other) const {
    const auto order = *this <=> other;
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::uint32_t QexPLMID_Any::ComputeHashKey() const {
    // The explicit length makes zero bytes count in the hash instead of ending the text.
    return QexTextHash(std::string_view(reinterpret_cast<const char*>(_bytes.data()), _bytes.size()));
}
