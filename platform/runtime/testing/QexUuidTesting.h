#pragma once
#include <cstdint>
namespace QexUuidTesting {
// Switches new UUIDs to a counted sequence (reproducible labels): the n-th UUID made holds n in its
// last eight bytes, the rest zero except the version nibble. start 0 switches back to random UUIDs.
void UseSequence(std::uint64_t start);
} // namespace QexUuidTesting
