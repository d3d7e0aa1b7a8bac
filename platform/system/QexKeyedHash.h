#pragma once
// A hash that outside input cannot flood: SipHash-2-4 under a key drawn at random once per process.
// Tables whose keys come from outside (names read from a stream, a server's answer) index with it, so
// that nobody can choose texts that all fall into one bucket. Its values differ from run to run: never
// store or send them.
#include <cstdint>
#include <string_view>

std::uint64_t QexKeyedHash(std::string_view bytes) noexcept;
// The same under a given key (k0 from the key's first eight bytes, little-endian).
std::uint64_t QexKeyedHash(std::string_view bytes, std::uint64_t k0, std::uint64_t k1) noexcept;
