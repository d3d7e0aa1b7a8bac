#pragma once
// A raw 16-byte identifier (physical, logical or major id of an object). The nil value is 16 zero bytes.
#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <string_view>

#include <qex/QexHResult.h>
#include <qex/QexUuid.h>

class QexUnicodeString;

class QexPLMID_Any {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr QexPLMID_Any() = default;
    explicit QexPLMID_Any(const QexUuid& uuid) : _bytes(uuid.GetBytes()) {}
    explicit constexpr QexPLMID_Any(const Bytes& bytes) : _bytes(bytes) {}

    // Reads 32 hexadecimal digits, either case, two per byte, high half first. E_INVALIDARG for any
    // other text; the value is then unchanged.
    HRESULT FromString(std::string_view text);
    // 32 upper-case hexadecimal digits.
    QexUnicodeString ToString() const;
    QexUuid GetUuid() const { return QexUuid(_bytes); }
    const Bytes& GetBytes() const { return _bytes; }
    bool IsNil() const { return _bytes == Bytes{}; }
    // -1, 0 or 1, by bytes in order.
    int Compare(const QexPLMID_Any& other) const;
    std::uint32_t ComputeHashKey() const;

    friend bool operator==(const QexPLMID_Any&, const QexPLMID_Any&) = default;
    friend std::strong_ordering operator<=>(const QexPLMID_Any&, const QexPLMID_Any&) = default;

private:
    Bytes _bytes{};
};

inline constexpr QexPLMID_Any QexPLMID_Any_Null{};

template <> struct std::hash<QexPLMID_Any> {
    std::size_t operator()(const QexPLMID_Any& id) const noexcept { return id.ComputeHashKey(); }
};
