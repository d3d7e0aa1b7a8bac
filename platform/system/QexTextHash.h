#pragma once
// The platform's text hash: 32-bit FNV-1a over the bytes.
#include <cstdint>
#include <string_view>

constexpr std::uint32_t QexTextHash(std::string_view bytes) noexcept {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}
