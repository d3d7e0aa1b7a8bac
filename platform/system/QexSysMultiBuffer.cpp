/*
 * Stores chunks at their offsets, in any order, and tracks the furthest end written as the
 * content's size.
 */
#include "QexSysMultiBuffer.h"

#include <algorithm>
#include <cstring>

QexSysMultiBuffer::QexSysMultiBuffer(std::uint64_t iCapacity) {
    // Only reserves memory; the size stays 0 until a copy.
    _bytes.reserve(static_cast<std::size_t>(iCapacity));
}

std::uint64_t QexSysMultiBuffer::CopyTo(std::uint64_t iOffset, const void* iBytes, std::uint64_t iLength) {
    if (!iBytes || iLength == 0)
        return 0;
    const std::uint64_t end = iOffset + iLength;
    // A sum that wrapped round is below the offset.
    if (end < iOffset)
        return 0;
    // Growing zero-fills any gap before the offset.
    if (_bytes.size() < end)
        _bytes.resize(static_cast<std::size_t>(end));
    std::memcpy(_bytes.data() + iOffset, iBytes, static_cast<std::size_t>(iLength));
    _size = std::max(_size, end);
    return iLength;
}

std::uint64_t QexSysMultiBuffer::CopyOut(void* oBytes, std::uint64_t iCapacity) const {
    const std::uint64_t n = std::min(iCapacity, _size);
    if (oBytes && n)
        std::memcpy(oBytes, _bytes.data(), static_cast<std::size_t>(n));
    return oBytes ? n : 0;
}
