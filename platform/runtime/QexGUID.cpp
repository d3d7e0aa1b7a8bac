/*
 * Converts GUIDs to and from their text form, and orders and hashes them. Parsing moves one
 * position through the text: the two helpers each advance it past what they accept, and the first
 * mismatch ends the parse. Ordering and hashing work on the raw sixteen bytes, so both follow the
 * machine's memory layout.
 */
#include <qex/QexGUID.h>

#include <cstdio>

#include <qex/QexHexDigits.h>

namespace {

// Takes exactly the given number of digits, at most 16 for the value to fit. Each digit shifts the
// earlier ones up by four bits: "1A" gives 1, then 0x1A.
bool ReadHex(std::string_view text, std::size_t& pos, int digits, std::uint64_t& value) {
    value = 0;
    for (int i = 0; i < digits; ++i, ++pos) {
        if (pos >= text.size())
            return false;
        const int v = QexHexDigits::Value(text[pos]);
        if (v < 0)
            return false;
        value = (value << 4) | static_cast<std::uint64_t>(v);
    }
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

} // namespace

// Gives a consistent order for sorted containers, not a numeric one: on a little-endian machine
// Data1 = 0x100 sorts before Data1 = 1, because its first byte is 0.
bool operator<(const GUID& a, const GUID& b) {
    return std::memcmp(&a, &b, sizeof(GUID)) < 0;
}

std::string QexGuidToText(const GUID& id) {
    std::string out;
    out.reserve(38);
    out.push_back('{');
    QexHexDigits::AppendValue(out, id.Data1, 8);
    out.push_back('-');
    QexHexDigits::AppendValue(out, id.Data2, 4);
    out.push_back('-');
    QexHexDigits::AppendValue(out, id.Data3, 4);
    out.push_back('-');
    QexHexDigits::AppendValue(out, id.Data4[0], 2);
    QexHexDigits::AppendValue(out, id.Data4[1], 2);
    out.push_back('-');
    for (int i = 2; i < 8; ++i)
        QexHexDigits::AppendValue(out, id.Data4[i], 2);
    out.push_back('}');
    return out;
}

bool QexGuidFromText(std::string_view text, GUID& out) {
    const bool braced = !text.empty() && text.front() == '{';
    // 32 digits and 4 dashes make 36 characters; two braces make 38. With the length fixed here,
    // no text can trail the last digit.
    if (braced && (text.size() != 38 || text.back() != '}'))
        return false;
    if (!braced && text.size() != 36)
        return false;
    std::size_t pos = braced ? 1 : 0;
    std::uint64_t v1, v2, v3, v4, v5;
    if (!ReadHex(text, pos, 8, v1) || !Expect(text, pos, '-') || !ReadHex(text, pos, 4, v2) ||
        !Expect(text, pos, '-') || !ReadHex(text, pos, 4, v3) || !Expect(text, pos, '-') ||
        !ReadHex(text, pos, 4, v4) || !Expect(text, pos, '-') || !ReadHex(text, pos, 12, v5))
        return false;
    GUID g;
    g.Data1 = static_cast<std::uint32_t>(v1);
    g.Data2 = static_cast<std::uint16_t>(v2);
    g.Data3 = static_cast<std::uint16_t>(v3);
    // The fourth group is stored high byte first: C012 gives C0, then 12.
    g.Data4[0] = static_cast<std::uint8_t>(v4 >> 8);
    g.Data4[1] = static_cast<std::uint8_t>(v4);
    // The last twelve digits go out from the top byte down: i = 0 shifts by 40, i = 5 by 0.
    for (int i = 0; i < 6; ++i)
        g.Data4[2 + i] = static_cast<std::uint8_t>(v5 >> (8 * (5 - i)));
    out = g;
    return true;
}

std::size_t QexGuidHash::operator()(const GUID& id) const noexcept {
    // FNV-1a over the sixteen bytes.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&id);
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < sizeof(GUID); ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}
