#pragma once
// A byte buffer filled at given offsets, growing as needed (answers read in chunks).
#include <cstdint>
#include <vector>

class QexSysMultiBuffer {
public:
    explicit QexSysMultiBuffer(std::uint64_t iCapacity);

    // Copies the bytes at the offset (the buffer grows to hold them); the count copied.
    std::uint64_t CopyTo(std::uint64_t iOffset, const void* iBytes, std::uint64_t iLength);
    // The bytes written so far: up to the furthest end of a copy.
    std::uint64_t GetSize() const { return _size; }
    // Copies the whole content out; the count copied (at most iCapacity).
    std::uint64_t CopyOut(void* oBytes, std::uint64_t iCapacity) const;

private:
    std::vector<char> _bytes;
    std::uint64_t _size = 0;
};
