/*
 * Hands out memory by moving a pointer through the current chunk, and opens another chunk or a
 * separate block when a request does not fit. Single allocations are never freed: everything goes
 * at once when the last hold is dropped. The allocator has no lock, so filling must stay on one
 * thread, while the hold count is atomic.
 */
#include <qex/QexA5RowStore.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Chunks start small, for the many short answers, and grow for the long ones.
constexpr std::size_t kFirstChunk = 4 << 10;
constexpr std::size_t kLargestChunk = 1 << 20;

} // namespace

QexA5RowStore::~QexA5RowStore() {
    // The kept values lie inside the chunks, so they must be destroyed before the chunks are
    // freed.
    for (QexUloAny* value : _kept)
        value->~QexUloAny();
    for (char* chunk : _chunks)
        ::operator delete(chunk);
}

void QexA5RowStore::Drop(std::int64_t count) {
    // fetch_sub returns the count before the subtraction: with 3 holds left, Drop(3) gets 3 and
    // deletes.
    if (_holds.fetch_sub(count, std::memory_order_acq_rel) == count)
        delete this;
}

const QexA5RowStore::Layout& QexA5RowStore::AddLayout(const QexUloKeyString& label,
                                                      std::vector<QexUloKeyString> keys) {
    return _layouts.emplace_back(Layout{label, std::move(keys)});
}

void* QexA5RowStore::_allocate(std::size_t size, std::size_t align) {
    // Alignments are at most that of operator new, so a fresh chunk is aligned for anything.
    const std::uintptr_t next = reinterpret_cast<std::uintptr_t>(_next);
    // Rounds up to the alignment, a power of two: 13 aligned to 8 gives 16.
    const std::uintptr_t start = (next + align - 1) & ~(std::uintptr_t(align) - 1);
    if (_next && start <= reinterpret_cast<std::uintptr_t>(_end) &&
        size <= reinterpret_cast<std::uintptr_t>(_end) - start) {
        _next = reinterpret_cast<char*>(start + size);
        return reinterpret_cast<char*>(start);
    }
    const std::size_t chunkSize = _chunkSize ? std::min(2 * _chunkSize, kLargestChunk) : kFirstChunk;
    // Reserving first means push_back cannot throw and leak the new block.
    _chunks.reserve(_chunks.size() + 1);
    // With no chunk yet, 1024 bytes open a 4096-byte chunk, but 1025 get their own block.
    if (size > chunkSize / 4) {
        // A large value gets a block of its own; the current chunk keeps its room.
        char* block = static_cast<char*>(::operator new(size));
        _chunks.push_back(block);
        return block;
    }
    char* chunk = static_cast<char*>(::operator new(chunkSize));
    _chunks.push_back(chunk);
    _chunkSize = chunkSize;
    _next = chunk + size;
    _end = chunk + chunkSize;
    return chunk;
}

const QexA5RowValue* QexA5RowStore::CopyValues(const QexA5RowValue* values, std::size_t count) {
    if (count == 0)
        return nullptr;
    auto* copy =
        static_cast<QexA5RowValue*>(_allocate(count * sizeof(QexA5RowValue), alignof(QexA5RowValue)));
    std::memcpy(static_cast<void*>(copy), values, count * sizeof(QexA5RowValue));
    return copy;
}

const QexUloAny* QexA5RowStore::Keep(QexUloAny&& value) {
    _kept.reserve(_kept.size() + 1);
    QexUloAny* kept = new (_allocate(sizeof(QexUloAny), alignof(QexUloAny))) QexUloAny(std::move(value));
    _kept.push_back(kept);
    return kept;
}
