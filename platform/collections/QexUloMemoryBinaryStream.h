#pragma once
// A binary stream in memory: a growable buffer of its own, or a read-only view of bytes that the
// caller keeps alive for as long as the stream lives.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <qex/QexIUloBinaryStream.h>

class QexUloMemoryBinaryStream : public QexIUloBinaryStream {
public:
    // An empty stream.
    QexUloMemoryBinaryStream() = default;
    // Positioned at the start of a copy of the bytes or, with borrow, of the bytes themselves
    // (read-only: writing gives E_FAIL).
    QexUloMemoryBinaryStream(const void* bytes, std::size_t size, bool borrow = false);

    HRESULT Seek(int origin, std::int64_t offset) override;
    HRESULT Read(std::int64_t size, void* bytes, std::int64_t& read) override;
    HRESULT Write(std::int64_t size, const void* bytes) override;
    HRESULT GetCurrentPosition(std::int64_t& position) override;
    HRESULT Flush() override;
    HRESULT GetSize(std::int64_t& size) override;

    // The whole content.
    std::span<const std::uint8_t> GetData() const;

private:
    std::vector<std::uint8_t> _own;
    const std::uint8_t* _view = nullptr; // set for a borrowed stream
    std::size_t _viewSize = 0;
    std::size_t _position = 0;
};
