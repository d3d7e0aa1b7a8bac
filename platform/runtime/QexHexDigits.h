#pragma once
// Hexadecimal digits, the one place the platform writes and reads them: two upper-case digits a byte on
// writing, either case on reading.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace QexHexDigits {

inline constexpr char kUpper[] = "0123456789ABCDEF";

// The value of one hexadecimal digit (either case), -1 for any other character.
constexpr int Value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

inline void AppendByte(std::string& out, unsigned char byte) {
    out.push_back(kUpper[byte >> 4]);
    out.push_back(kUpper[byte & 0x0F]);
}

inline void AppendBytes(std::string& out, const void* bytes, std::size_t count) {
    out.reserve(out.size() + 2 * count);
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i)
        AppendByte(out, p[i]);
}

inline void AppendBytes(std::string& out, std::string_view bytes) {
    AppendBytes(out, bytes.data(), bytes.size());
}

// The low digits * 4 bits of value, most significant first.
inline void AppendValue(std::string& out, std::uint64_t value, int digits) {
    for (int i = digits - 1; i >= 0; --i)
        out.push_back(kUpper[(value >> (4 * i)) & 0xF]);
}

} // namespace QexHexDigits
