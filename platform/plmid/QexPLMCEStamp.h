#pragma once
// Concurrent-engineering stamp of an object: a 16-byte value, or the invalid stamp.
#include <array>
#include <cstdint>

class QexPLMCEStamp {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    // The invalid stamp.
    constexpr QexPLMCEStamp() = default;
    explicit constexpr QexPLMCEStamp(const Bytes& value) : _value(value), _valid(true) {}

    bool IsValid() const { return _valid; }
    const Bytes& GetValue() const { return _value; }

    friend bool operator==(const QexPLMCEStamp&, const QexPLMCEStamp&) = default;

private:
    Bytes _value{};
    bool _valid = false;
};
