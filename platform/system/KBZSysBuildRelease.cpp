#include <qex/KBZSysBuildRelease.h>

#include <atomic>

#include <qex/KBZSysBuildReleaseOverride.h>

namespace {

constexpr int kMajorReleaseId = 28;
constexpr int kReleaseId = 29;

// Atomic: read from any thread. Set and Reset are for tests, before the readers run.
std::atomic<int> majorReleaseId{kMajorReleaseId};
std::atomic<int> releaseId{kReleaseId};

} // namespace

int KBZSysGetBuildMajorReleaseId() {
    return majorReleaseId.load(std::memory_order_relaxed);
}
int KBZSysGetBuildReleaseId() {
    return releaseId.load(std::memory_order_relaxed);
}

void KBZSysBuildReleaseOverride::Set(int major, int release) {
    majorReleaseId.store(major, std::memory_order_relaxed);
    releaseId.store(release, std::memory_order_relaxed);
}

void KBZSysBuildReleaseOverride::Reset() {
    Set(kMajorReleaseId, kReleaseId);
}
