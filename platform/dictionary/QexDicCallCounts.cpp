/*
 * Keeps call counters in chunks that are made on first use: Next assigns columns, Add has
 * MakeChunk publish a chunk, and Get reads 0 until one exists.
 */
#include <qex/QexDicCallCounts.h>

unsigned QexDicCallCounts::Column::Get(QexDicOp op) const {
    const std::atomic<std::uint32_t>* chunk = _chunk->load(std::memory_order_acquire);
    return chunk ? chunk[Index(op)].load(std::memory_order_relaxed) : 0;
}

void QexDicCallCounts::Column::Reset() {
    if (std::atomic<std::uint32_t>* chunk = _chunk->load(std::memory_order_acquire))
        for (int op = 0; op < QexDicOpCount; ++op)
            chunk[Index(static_cast<QexDicOp>(op))].store(0, std::memory_order_relaxed);
}

std::atomic<std::uint32_t>* QexDicCallCounts::Column::MakeChunk() {
    std::atomic<std::uint32_t>* chunk = nullptr;
    auto* made = new std::atomic<std::uint32_t>[std::size_t{QexDicOpCount} * kNodes]();
    // The release half pairs with the acquire loads elsewhere, so a thread that sees the pointer
    // also sees the zeroed counters.
    if (_chunk->compare_exchange_strong(chunk, made, std::memory_order_acq_rel))
        return made;
    delete[] made; // another thread made it first; chunk holds it
    return chunk;
}

QexDicCallCounts::~QexDicCallCounts() {
    for (auto& chunk : _chunks)
        delete[] chunk.load(std::memory_order_relaxed);
}

QexDicCallCounts::Column QexDicCallCounts::Next() {
    // Node 64 gives 64 % 64 == 0, opening a second chunk at column 0.
    if (_nodes % kNodes == 0)
        _chunks.emplace_back(nullptr);
    return Column(_chunks.back(), _nodes++ % kNodes);
}
