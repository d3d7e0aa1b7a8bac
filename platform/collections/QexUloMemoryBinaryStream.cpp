/*
 * Presents a block of memory as a stream with one position shared by reading, writing and seeking.
 * The bytes are either a private copy that Write can grow or a borrowed view that can only be
 * read, and GetData hides the difference from the other methods. Seek, Read and Write all keep the
 * position between 0 and the size, and the subtractions in them rely on that.
 */
#include <qex/QexUloMemoryBinaryStream.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

QexUloMemoryBinaryStream::QexUloMemoryBinaryStream(const void* bytes, std::size_t size, bool borrow) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    if (!p)
        size = 0;
    if (borrow) {
        // A non-null _view is what marks the stream as borrowed, so a null input still needs some
        // pointer here; with size 0 it is not read through. Borrowed bytes are not copied and must
        // outlive the stream.
        _view = p ? p : reinterpret_cast<const std::uint8_t*>("");
        _viewSize = size;
    } else if (size) {
        _own.assign(p, p + size);
    }
}

std::span<const std::uint8_t> QexUloMemoryBinaryStream::GetData() const {
    return _view ? std::span<const std::uint8_t>(_view, _viewSize) : std::span<const std::uint8_t>(_own);
}

HRESULT QexUloMemoryBinaryStream::Seek(int origin, std::int64_t offset) {
    const auto size = static_cast<std::int64_t>(GetData().size());
    std::int64_t base;
    switch (origin) {
    case SeekBegin:
        base = 0;
        break;
    case SeekCurrent:
        base = static_cast<std::int64_t>(_position);
        break;
    case SeekEnd:
        base = size;
        break;
    default:
        return E_INVALIDARG;
    }
    // base lies in [0, size], so comparing the offset with the room on each side cannot overflow.
    if (offset < -base || offset > size - base)
        return E_INVALIDARG;
    _position = static_cast<std::size_t>(base + offset);
    return S_OK;
}

HRESULT QexUloMemoryBinaryStream::Read(std::int64_t size, void* bytes, std::int64_t& read) {
    read = 0;
    if (size < 0)
        return E_INVALIDARG;
    if (size > 0 && !bytes)
        return E_POINTER;
    const std::span<const std::uint8_t> data = GetData();
    const std::size_t left = data.size() - _position;
    // A short read is no error: asking for 5 bytes at position 7 of 10 copies 3 and gives S_FALSE.
    const std::size_t n = static_cast<std::uint64_t>(size) < left ? static_cast<std::size_t>(size) : left;
    if (n)
        std::memcpy(bytes, data.data() + _position, n);
    _position += n;
    read = static_cast<std::int64_t>(n);
    return read == size ? S_OK : S_FALSE;
}

HRESULT QexUloMemoryBinaryStream::Write(std::int64_t size, const void* bytes) {
    if (size < 0)
        return E_INVALIDARG;
    if (size > 0 && !bytes)
        return E_POINTER;
    if (_view)
        return E_FAIL;
    if (size == 0)
        return S_OK;
    const auto n = static_cast<std::size_t>(size);
    // Written as a subtraction because _position + n could wrap round.
    if (n > _own.max_size() - _position)
        return E_OUTOFMEMORY;
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    try {
        // Bytes taken from this stream's own buffer are copied before the buffer may move.
        std::vector<std::uint8_t> own;
        // The std comparison objects give a total order even for pointers into unrelated memory,
        // which the plain operators do not promise.
        if (!_own.empty() && std::less_equal<>()(_own.data(), p) &&
            std::less<>()(p, _own.data() + _own.size())) {
            own.assign(p, p + n);
            p = own.data();
        }
        // Bytes under the position are overwritten and the buffer grows only past its end: 5 bytes
        // written at position 8 of 10 make it 13 long.
        if (_position + n > _own.size())
            _own.resize(_position + n);
        std::memcpy(_own.data() + _position, p, n);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    _position += n;
    return S_OK;
}

HRESULT QexUloMemoryBinaryStream::GetCurrentPosition(std::int64_t& position) {
    position = static_cast<std::int64_t>(_position);
    return S_OK;
}

HRESULT QexUloMemoryBinaryStream::Flush() {
    return S_OK;
}

HRESULT QexUloMemoryBinaryStream::GetSize(std::int64_t& size) {
    size = static_cast<std::int64_t>(GetData().size());
    return S_OK;
}
