#include <qex/QexUuidTesting.h>

#include <atomic>

#include <qex/QexUuid.h>

namespace {

std::atomic<std::uint64_t> g_sequence{0}; // 0: random; otherwise the next counted value

// The next counted value, or 0 in random mode. Taken by compare-and-swap, so that a switch back to
// random mode between the test and the increment cannot restart the sequence.
std::uint64_t NextInSequence() {
    std::uint64_t n = g_sequence.load();
    while (n && !g_sequence.compare_exchange_weak(n, n + 1)) {
    }
    return n;
}

bool Counted(QexUuid::Bytes& bytes) {
    const std::uint64_t n = NextInSequence();
    if (!n)
        return false;
    bytes = {};
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = static_cast<std::uint8_t>(n >> (56 - 8 * i));
    return true;
}

} // namespace

void QexUuidTesting::UseSequence(std::uint64_t start) {
    g_sequence.store(start);
    QexUuid::SetSource(Counted);
}
