#pragma once
// A 128-bit UUID. Bytes are held in text order: the 32-digit form reads them first to last.
// Default construction makes a new random (version 4) UUID; the null UUID is QexUuid::Null().
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class QexUuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    QexUuid();
    explicit QexUuid(const Bytes& bytes) : _bytes(bytes) {}
    static QexUuid FromBytes(const void* sixteenBytes);
    static const QexUuid& Null();

    // Where new UUIDs take their bytes from: a source that answers true gives them (the version
    // nibble is set on them); null, or false, gives random ones. Asked from any thread.
    using Source = bool (*)(Bytes& oBytes);
    static void SetSource(Source iSource);

    bool IsNull() const;
    const Bytes& GetBytes() const { return _bytes; }
    void SetBytes(const void* sixteenBytes);
    std::size_t Hash() const noexcept;

    friend bool operator==(const QexUuid&, const QexUuid&) = default;
    friend auto operator<=>(const QexUuid&, const QexUuid&) = default;

private:
    struct NullTag {};
    explicit QexUuid(NullTag) : _bytes{} {}
    Bytes _bytes;
};

template <> struct std::hash<QexUuid> {
    std::size_t operator()(const QexUuid& u) const noexcept { return u.Hash(); }
};
