/*
 * Converts binary blocks to Base64 text and back. The encoding forms share one size calculation
 * and one encoder, and differ in who provides the output memory. Decoding first checks the whole
 * text, then decodes complete groups of four characters into three bytes each, and last cuts the
 * result to the length that the padding allows. No line breaks are written, and none are accepted.
 */
#include <havrel/QexPLMBase64Converter.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

namespace {

// "=" stands at index 64, beyond the values the decoding table is filled from, so it decodes as
// kInvalid and must be handled before any lookup.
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

// Writes EncodedSize(block) characters and no terminating null. The bytes 0x41 0x42 give the
// indexes 16, 20 and 8 and one padding sign: "QUI=".
void Encode(const QexBinary& block, char* out) {
    const QexByte* b = block.GetData();
    const std::size_t n = block.GetSize();
    for (std::size_t i = 0; i < n; i += 3, out += 4) {
        const std::size_t left = n - i;
        const unsigned b0 = b[i];
        // Bytes past the end count as zero, so a short last group is never read beyond the block.
        const unsigned b1 = left > 1 ? b[i + 1] : 0;
        const unsigned b2 = left > 2 ? b[i + 2] : 0;
        out[0] = kAlphabet[b0 >> 2];
        out[1] = kAlphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
        out[2] = left > 1 ? kAlphabet[((b1 & 0x0F) << 2) | (b2 >> 6)] : '=';
        out[3] = left > 2 ? kAlphabet[b2 & 0x3F] : '=';
    }
}

// Sizes are counted in size_t: from 1.5 GiB the encoding's length no longer fits an int, and such a
// block is refused by every form.
std::size_t EncodedSize(const QexBinary& block) {
    // Rounds up to whole groups: 4 bytes give (1 + 1) * 4 = 8 characters. Dividing first keeps the
    // sum from overflowing.
    return (block.GetSize() / 3 + (block.GetSize() % 3 != 0)) * 4;
}

bool FitsAnInt(std::size_t size) {
    return size <= static_cast<std::size_t>(INT_MAX);
}

// Padding ends a text: only "=" may follow the first one, and it stands in the last complete group (or
// in the ignored tail). Every other character is of the alphabet.
bool IsBase64(const char* text, std::size_t length) {
    // Start of the last complete group: 4 for a length of 8 or 9, and 0 below two groups.
    const std::size_t lastGroup = length / 4 == 0 ? 0 : (length / 4 - 1) * 4;
    bool padded = false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '=') {
            // Rejects "QQ==QUJD", where padding starts at index 2, before the last group at 4.
            if (!padded && i < lastGroup)
                return false;
            padded = true;
        } else if (padded || kDecoding[static_cast<unsigned char>(c)] == kInvalid) {
            return false;
        }
    }
    return true;
}

} // namespace

// Gives -1 when the length does not fit an int, so callers must test the result before allocating
// with it.
int QexPLMBase64Converter::GetBase64StringSize(const QexBinary& block) {
    const std::size_t size = EncodedSize(block);
    return FitsAnInt(size) ? static_cast<int>(size) : -1;
}

// The buffer must hold at least GetBase64StringSize(block) characters, as this form has no size to
// check against.
HRESULT QexPLMBase64Converter::QexBinaryToBase64String(const QexBinary& block, char* buffer) {
    if (!buffer || !FitsAnInt(EncodedSize(block)))
        return E_INVALIDARG;
    Encode(block, buffer);
    return S_OK;
}

HRESULT QexPLMBase64Converter::QexBinaryToBase64String(const QexBinary& block, char* buffer, int bufferSize) {
    const std::size_t size = EncodedSize(block);
    // The sign is tested before the cast, since a negative size would turn into a huge unsigned
    // one. A buffer of exactly the encoded size is enough, because no terminator is written.
    if (!buffer || bufferSize < 0 || !FitsAnInt(size) || static_cast<std::size_t>(bufferSize) < size)
        return E_INVALIDARG;
    Encode(block, buffer);
    return S_OK;
}

HRESULT QexPLMBase64Converter::QexBinaryToBase64String(const QexBinary& block, QexString& out) {
    // Cleared first, so that the output is empty on both error returns.
    out = QexString();
    const std::size_t size = EncodedSize(block);
    if (!FitsAnInt(size))
        return E_INVALIDARG;
    try {
        std::string text(size, '\0');
        Encode(block, text.data());
        out = QexString(std::move(text));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT QexPLMBase64Converter::Base64StringToQexBinary(const char* text, QexBinary& out) {
    // A null text counts as an empty one and gives an empty binary with S_OK.
    const std::size_t length = text ? std::strlen(text) : 0;
    if (!IsBase64(text, length)) {
        out = QexBinary();
        return E_INVALIDARG;
    }
    // One to three characters left after the last complete group are checked but not decoded.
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
        // Only one character carries data here, six bits, which is less than a byte.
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
    // The smaller of two estimates wins. "Zm9v" gives 3 and 3, so 3 bytes; "Zm8=" gives 3 and 2,
    // so 2; "Zg==" counts down to 2, which is lowered to 1, against 2 from the text, so 1.
    const long long fromPadding = expected % 3 != 0 ? expected - 1 : expected;
    const long long fromText =
        static_cast<long long>(groups) * 3 - (length > 0 && text[length - 1] == '=' ? 1 : 0);
    // A text shorter than one group ("=", "ab=") would give -1: nothing is decoded then.
    const long long size = std::max(0LL, std::min(fromPadding, fromText));
    bytes.resize(static_cast<std::size_t>(size));
    out = QexBinary(std::move(bytes));
    return S_OK;
}

// Goes through the C string, so the text ends at its first null character.
HRESULT QexPLMBase64Converter::Base64StringToQexBinary(const QexString& text, QexBinary& out) {
    return Base64StringToQexBinary(text.c_str(), out);
}
