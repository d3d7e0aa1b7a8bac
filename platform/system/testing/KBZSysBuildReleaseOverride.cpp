#include <qex/KBZSysBuildRelease.h>
#include <qex/KBZSysBuildReleaseOverride.h>

#include <atomic>
#include <cstdint>

namespace {

// Both in one word, so that a reader never mixes the identifiers of two pairs.
std::atomic<std::uint64_t> g_pair{0};

bool Given(int& major, int& release) {
    const std::uint64_t pair = g_pair.load(std::memory_order_acquire);
    major = static_cast<int>(static_cast<std::uint32_t>(pair >> 32));
    release = static_cast<int>(static_cast<std::uint32_t>(pair));
    return true;
}

} // namespace

void KBZSysBuildReleaseOverride::Set(int major, int release) {
    g_pair.store(std::uint64_t{static_cast<std::uint32_t>(major)} << 32 | static_cast<std::uint32_t>(release),
                 std::memory_order_release);
    KBZSysSetBuildReleaseSource(Given);
}

void KBZSysBuildReleaseOverride::Reset() {
    KBZSysSetBuildReleaseSource(nullptr);
}
