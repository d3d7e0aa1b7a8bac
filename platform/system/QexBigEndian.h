#pragma once
// Big-endian framing of integers, the one place the platform and the library write and read it (the
// binary stream, the connection-parameter records): most significant byte first.
#include <cstdint>

namespace QexBigEndian {

inline void Put32(std::uint32_t v, unsigned char* out) {
    out[0] = static_cast<unsigned char>(v >> 24);
    out[1] = static_cast<unsigned char>(v >> 16);
    out[2] = static_cast<unsigned char>(v >> 8);
    out[3] = static_cast<unsigned char>(v);
}

inline std::uint32_t Get32(const unsigned char* in) {
    return static_cast<std::uint32_t>(in[0]) << 24 | static_cast<std::uint32_t>(in[1]) << 16 |
           static_cast<std::uint32_t>(in[2]) << 8 | static_cast<std::uint32_t>(in[3]);
}

} // namespace QexBigEndian
