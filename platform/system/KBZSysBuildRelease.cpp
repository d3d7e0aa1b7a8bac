/*
 * Answers the two release identifiers from constants or from a replaceable source. Both getters go
 * through Ask, which consults the source anew on each call, so a newly set source shows at the
 * next call.
 */
#include <qex/KBZSysBuildRelease.h>

#include <atomic>

namespace {

constexpr int kMajorReleaseId = 28;
constexpr int kReleaseId = 29;

std::atomic<KBZSysBuildReleaseSource> g_source{nullptr}; // read from any thread

void Ask(int& major, int& release) {
    major = kMajorReleaseId;
    release = kReleaseId;
    const KBZSysBuildReleaseSource source = g_source.load(std::memory_order_acquire);
    // A source may write its outputs and still answer false, so the constants are put back.
    if (source && !source(major, release)) {
        major = kMajorReleaseId;
        release = kReleaseId;
    }
}

} // namespace

int KBZSysGetBuildMajorReleaseId() {
    int major = 0, release = 0;
    Ask(major, release);
    return major;
}
int KBZSysGetBuildReleaseId() {
    int major = 0, release = 0;
    Ask(major, release);
    return release;
}

void KBZSysSetBuildReleaseSource(KBZSysBuildReleaseSource source) {
    g_source.store(source, std::memory_order_release);
}
