/*
 * Copies a range out of the block, cut to the bytes held.
 */
#include <qex/QexBinary.h>

#include <algorithm>
#include <cstring>

std::size_t QexBinary::Read(std::size_t offset, void* out, std::size_t size) const {
    if (!out || offset >= _bytes.size())
        return 0;
    // offset is below the size here, so the subtraction cannot wrap: 10 bytes, offset 8, size 5
    // copies 2.
    const std::size_t n = std::min(size, _bytes.size() - offset);
    std::memcpy(out, _bytes.data() + offset, n);
    return n;
}
