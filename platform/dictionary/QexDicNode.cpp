#include <qex/QexDicNode.h>

void QexDicNode::Count(QexDicOp op) {
    std::atomic<std::uint32_t>* counts = _counts.load(std::memory_order_acquire);
    if (!counts) {
        auto* made = new std::atomic<std::uint32_t>[QexDicOpCount]();
        if (_counts.compare_exchange_strong(counts, made, std::memory_order_acq_rel))
            counts = made;
        else
            delete[] made; // another thread made them first; counts holds its array
    }
    counts[static_cast<int>(op)].fetch_add(1, std::memory_order_relaxed);
}

unsigned QexDicNode::CallCount(QexDicOp op) const {
    const std::atomic<std::uint32_t>* counts = _counts.load(std::memory_order_acquire);
    return counts ? counts[static_cast<int>(op)].load(std::memory_order_relaxed) : 0;
}

void QexDicNode::ResetCounts() {
    if (std::atomic<std::uint32_t>* counts = _counts.load(std::memory_order_acquire))
        for (int i = 0; i < QexDicOpCount; ++i)
            counts[i].store(0, std::memory_order_relaxed);
}

QexDicNode::~QexDicNode() {
    delete[] _counts.load(std::memory_order_relaxed);
}
