#include <havrel/QexPLMBase64Converter.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
constexpr unsigned char kInvalid = 64;

constexpr std::array<unsigned char, 256> BuildDecodingTable() {
    std::array<unsigned char, 256> table{};
    for (auto& v : table)
        v = kInvalid;
    for (unsigned char i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}
constexpr std::array<unsigned char, 256> kDecoding = BuildDecodingTable();

void Encode(const QexBinary& block, char* out) {
    const QexByte* b = block.GetData();
    const std::size_t n = block.GetSize();
    for (std::size_t i = 0; i < n; i += 3, out += 4) {
        const std::size_t left = n - i;
        const unsigned b0 = b[i];
        const unsigned b1 = left > 1 ? b[i + 1] : 0;
        const unsigned b2 = left > 2 ? b[i + 2] : 0;
        out[0] = kAlphabet[b0 >> 2];
        out[1] = kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
        out[2] = left > 1 ? kAlphabet[((b1 & 0x0F) << 2) | (b2 >> 6)] : '=';
        out[3] = left > 2 ? kAlphabet[b2 & 0x3F] : '=';
    }
}

} // namespace

int QexPLMBase64Converter::GetBase64StringSize(const QexBinary& block) {
    return static_cast<int>((block.GetSize() + 2) / 3 * 4);
}

HRESULT QexPLMBase64Converter::QexBinaryToBase64String(const QexBinary& block, char* buffer) {
    if (!buffer)
        return E_INVALIDARG;
    Encode(block, buffer);
    return S_OK;
}

HRESULT QexPLMBase64Converter::QexBinaryToBase64String(const QexBinary& block, char* buffer, int bufferSize) {
    if (!buffer || bufferSize < GetBase64StringSize(block))
        return E_INVALIDARG;
    Encode(block, buffer);
    return S_OK;
}

HRESULT QexPLMBase64Converter::QexBinaryToBase64String(const QexBinary& block, QexString& out) {
    std::vector<char> buffer(static_cast<std::size_t>(GetBase64StringSize(block)) + 1, '\0');
    const HRESULT hr = QexBinaryToBase64String(block, buffer.data(), static_cast<int>(buffer.size()));
    out = SUCCEEDED(hr) ? QexString(buffer.data(), buffer.size() - 1) : QexString();
    return hr;
}

HRESULT QexPLMBase64Converter::Base64StringToQexBinary(const char* text, QexBinary& out) {
    const std::size_t length = text ? std::strlen(text) : 0;
    const std::size_t groups = length / 4;
    std::vector<QexByte> bytes(groups * 3);
    // Counts down from 3 per group as padding is met; signed, since it is compared after a decrement.
    long long expected = static_cast<long long>(groups) * 3;
    for (std::size_t g = 0; g < groups; ++g) {
        const char* c = text + 4 * g;
        const unsigned x0 = kDecoding[static_cast<unsigned char>(c[0])];
        const unsigned x1 = kDecoding[static_cast<unsigned char>(c[1])];
        const unsigned x2 = kDecoding[static_cast<unsigned char>(c[2])];
        const unsigned x3 = kDecoding[static_cast<unsigned char>(c[3])];
        QexByte* o = bytes.data() + 3 * g;
        if (c[1] == '=') {
            o[0] = static_cast<QexByte>(x0 << 2);
            o[1] = o[2] = 0;
            expected -= 2;
            continue;
        }
        o[0] = static_cast<QexByte>((x0 << 2) | ((x1 >> 4) & 0x03));
        if (c[2] == '=') {
            o[1] = static_cast<QexByte>(x1 << 4);
            o[2] = 0;
            if (o[1] == kInvalid) {
                o[1] = 0;
                expected -= 2;
            } else {
                expected -= 1;
            }
            continue;
        }
        o[1] = static_cast<QexByte>((x1 << 4) | ((x2 >> 2) & 0x0F));
        o[2] = c[3] == '=' ? static_cast<QexByte>(x2 << 6) : static_cast<QexByte>((x2 << 6) | (x3 & 0x3F));
    }
    const long long fromPadding = expected % 3 != 0 ? expected - 1 : expected;
    const long long fromText =
        static_cast<long long>(groups) * 3 - (length > 0 && text[length - 1] == '=' ? 1 : 0);
    // A text shorter than one group ("=", "ab=") would give -1: nothing is decoded then.
    const long long size = std::max(0LL, std::min(fromPadding, fromText));
    bytes.resize(static_cast<std::size_t>(size));
    out = QexBinary(std::move(bytes));
    return S_OK;
}

HRESULT QexPLMBase64Converter::Base64StringToQexBinary(const QexString& text, QexBinary& out) {
    return Base64StringToQexBinary(text.c_str(), out);
}
