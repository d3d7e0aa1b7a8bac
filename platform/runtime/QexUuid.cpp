/*
 * Creates UUIDs from the installed source or a per-thread random engine, and provides their null,
 * byte and hash operations. The source pointer is shared by all threads through an atomic and is
 * asked first; when it is absent or refuses, random bytes replace whatever it may have written.
 */
#include <qex/QexUuid.h>

#include <atomic>
#include <cstring>
#include <random>

namespace {

std::atomic<QexUuid::Source> g_source{nullptr};

QexUuid::Bytes RandomBytes() {
    // One generator per thread, seeded from the system's entropy.
    thread_local std::mt19937_64 engine{[] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }()};
    QexUuid::Bytes b;
    const std::uint64_t hi = engine(), lo = engine();
    for (int i = 0; i < 8; ++i) {
        // Highest byte first: i = 0 shifts by 56, i = 7 by 0.
        b[i] = static_cast<std::uint8_t>(hi >> (56 - 8 * i));
        b[8 + i] = static_cast<std::uint8_t>(lo >> (56 - 8 * i));
    }
    return b;
}

} // namespace

QexUuid::QexUuid() {
    const Source source = g_source.load(std::memory_order_acquire);
    const bool given = source && source(_bytes);
    if (!given)
        _bytes = RandomBytes();
    _bytes[6] = static_cast<std::uint8_t>((_bytes[6] & 0x0F) | 0x40); // version 4
    // Only random bytes get the variant bits, 0xFF becoming 0xBF; a given byte 8 stays as the
    // source wrote it.
    if (!given)
        _bytes[8] = static_cast<std::uint8_t>((_bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
}

void QexUuid::SetSource(Source source) {
    g_source.store(source, std::memory_order_release);
}

QexUuid QexUuid::FromBytes(const void* sixteenBytes) {
    QexUuid u{NullTag{}};
    u.SetBytes(sixteenBytes);
    return u;
}

const QexUuid& QexUuid::Null() {
    static const QexUuid null{NullTag{}};
    return null;
}

bool QexUuid::IsNull() const {
    for (auto b : _bytes)
        if (b)
            return false;
    return true;
}

void QexUuid::SetBytes(const void* sixteenBytes) {
    // Null changes nothing, so FromBytes(nullptr) gives the null UUID.
    if (sixteenBytes)
        std::memcpy(_bytes.data(), sixteenBytes, 16);
}

std::size_t QexUuid::Hash() const noexcept {
    std::uint64_t h = 1469598103934665603ull;
    for (auto b : _bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}
