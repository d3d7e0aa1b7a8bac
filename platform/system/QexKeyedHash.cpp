/*
 * Hashes a byte string with SipHash-2-4, under the process key or a given one. Whole 8-byte words
 * are absorbed first, then a last word with the remaining bytes and the length, then four closing
 * rounds mix the state.
 */
#include <qex/QexKeyedHash.h>

#include <cstring>
#include <random>

namespace {

struct Key {
    std::uint64_t k0, k1;
};

// Drawn once, at first use, from the system's random source; read-only afterwards.
const Key& ProcessKey() {
    static const Key key = [] {
        std::random_device source;
        // One call of the random device gives 32 bits, so two are joined for each half of the key.
        auto draw = [&source] { return (std::uint64_t{source()} << 32) | source(); };
        return Key{draw(), draw()};
    }();
    return key;
}

// b must lie between 1 and 63, since a shift by 64 is undefined.
constexpr std::uint64_t Rotate(std::uint64_t x, int b) {
    return (x << b) | (x >> (64 - b));
}

struct State {
    std::uint64_t v0, v1, v2, v3;

    void Round() {
        v0 += v1;
        v1 = Rotate(v1, 13);
        v1 ^= v0;
        v0 = Rotate(v0, 32);
        v2 += v3;
        v3 = Rotate(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = Rotate(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = Rotate(v1, 17);
        v1 ^= v2;
        v2 = Rotate(v2, 32);
    }
    void Absorb(std::uint64_t m) {
        v3 ^= m;
        Round();
        Round();
        v0 ^= m;
    }
};

// Built byte by byte, so the result is the same on any host byte order and p needs no alignment.
std::uint64_t LittleEndian(const unsigned char* p) {
    std::uint64_t m = 0;
    for (int i = 7; i >= 0; --i)
        m = (m << 8) | p[i];
    return m;
}

} // namespace

// SipHash-2-4 (Aumasson and Bernstein), 64-bit output.
std::uint64_t QexKeyedHash(std::string_view bytes) noexcept {
    const Key& key = ProcessKey();
    return QexKeyedHash(bytes, key.k0, key.k1);
}

std::uint64_t QexKeyedHash(std::string_view bytes, std::uint64_t k0, std::uint64_t k1) noexcept {
    State s{k0 ^ 0x736f6d6570736575ull, k1 ^ 0x646f72616e646f6dull, k0 ^ 0x6c7967656e657261ull,
            k1 ^ 0x7465646279746573ull};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // For 13 bytes, whole is 8 and the last word takes the other 5.
    const std::size_t whole = n - n % 8;
    for (std::size_t i = 0; i < whole; i += 8)
        s.Absorb(LittleEndian(p + i));
    unsigned char last[8] = {};
    if (n > whole)
        std::memcpy(last, p + whole, n - whole);
    std::uint64_t m = LittleEndian(last);
    // At most 7 bytes remain, so the top byte is free for the length modulo 256; it tells "a" from
    // "a" followed by a NUL.
    m |= std::uint64_t{static_cast<unsigned char>(n)} << 56;
    s.Absorb(m);
    s.v2 ^= 0xff;
    for (int i = 0; i < 4; ++i)
        s.Round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}
