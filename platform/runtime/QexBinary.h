/*
 * Holds a byte sequence in a vector, with raw access, appending, bounded reading and comparison by
 * content. Copies are independent of each other. A pointer from GetData may dangle after Append,
 * since the vector can reallocate.
 */
#pragma once
// A block of bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

using QexByte = std::uint8_t;

class QexBinary {
public:
    QexBinary() = default;
    // Null bytes give an empty block whatever size says: the end pointer is then null + 0.
    QexBinary(const void* bytes, std::size_t size)
        : _bytes(static_cast<const QexByte*>(bytes),
                 static_cast<const QexByte*>(bytes) + (bytes ? size : 0)) {}
    explicit QexBinary(std::vector<QexByte> bytes) : _bytes(std::move(bytes)) {}

    std::size_t GetSize() const { return _bytes.size(); }
    bool IsEmpty() const { return _bytes.empty(); }
    const QexByte* GetData() const { return _bytes.data(); }
    QexByte* GetData() { return _bytes.data(); }
    const std::vector<QexByte>& Bytes() const { return _bytes; }
    // A null pointer appends nothing, even with a size above 0.
    void Append(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const QexByte*>(bytes);
        if (p)
            _bytes.insert(_bytes.end(), p, p + size);
    }
    // Copies up to size bytes from offset into out; gives the number copied (0 past the end).
    std::size_t Read(std::size_t offset, void* out, std::size_t size) const;
    void Clear() { _bytes.clear(); }

    friend bool operator==(const QexBinary& a, const QexBinary& b) { return a._bytes == b._bytes; }
    // Byte by byte order, where a prefix comes first: {1, 2} is before {1, 2, 0} and both are
    // before {1, 3}.
    friend auto operator<=>(const QexBinary& a, const QexBinary& b) { return a._bytes <=> b._bytes; }

private:
    std::vector<QexByte> _bytes;
};

using QexDbBinary = QexBinary;
