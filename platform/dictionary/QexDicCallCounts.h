#pragma once
// Calls per element and operation, for the tests. The counters of a dictionary live in chunks of
// kNodes nodes each, laid out operation by operation, so that the same call on neighbouring elements
// (a fill walking a class's attributes) stays within a few cache lines. A chunk is made on the first
// call counted in it; the counters are shared between threads (relaxed atomics: exact sums).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>

#include <qex/QexDicOperation.h>

class QexDicCallCounts {
public:
    static constexpr std::uint32_t kNodes = 64;

    // One node's counters: its column in its chunk.
    class Column {
    public:
        Column(std::atomic<std::atomic<std::uint32_t>*>& chunk, std::uint32_t column)
            : _chunk(&chunk), _column(column) {}

        void Add(QexDicOp op) {
            std::atomic<std::uint32_t>* chunk = _chunk->load(std::memory_order_acquire);
            if (!chunk)
                chunk = MakeChunk();
            chunk[Index(op)].fetch_add(1, std::memory_order_relaxed);
        }
        unsigned Get(QexDicOp op) const;
        void Reset();

    private:
        std::size_t Index(QexDicOp op) const { return static_cast<std::size_t>(op) * kNodes + _column; }
        std::atomic<std::uint32_t>* MakeChunk();

        std::atomic<std::atomic<std::uint32_t>*>* _chunk;
        std::uint32_t _column;
    };

    QexDicCallCounts() = default;
    ~QexDicCallCounts();
    QexDicCallCounts(const QexDicCallCounts&) = delete;
    QexDicCallCounts& operator=(const QexDicCallCounts&) = delete;

    // The column of the next node made (nodes are made on one thread at a time).
    Column Next();

private:
    // Chunks already handed out keep their place while more are added.
    std::deque<std::atomic<std::atomic<std::uint32_t>*>> _chunks;
    std::uint32_t _nodes = 0;
};
