#include <qex/QexZazidirLevel.h>

#include <atomic>

#include <qex/QexZazidirLevelTesting.h>

namespace {

// Read on any thread, set by tests: atomic.
std::atomic<bool> g_newTyping{false};
std::atomic<bool> g_basicsMappingSuppressed{false};
std::atomic<bool> g_basicsMappingSuppressedForProviders{false};
std::atomic<bool> g_pathTypeMappingSuppressed{false};
std::atomic<bool> g_instanceTypeMappingSuppressed{false};

int Read(const std::atomic<bool>& on) {
    return on.load(std::memory_order_relaxed) ? 1 : 0;
}

} // namespace

int QexZazidirLevel::NewTyping() {
    return Read(g_newTyping);
}
int QexZazidirLevel::BasicsMappingSuppressed() {
    return Read(g_basicsMappingSuppressed);
}
int QexZazidirLevel::BasicsMappingSuppressedForProviders() {
    return Read(g_basicsMappingSuppressedForProviders);
}
int QexZazidirLevel::PathTypeMappingSuppressed() {
    return Read(g_pathTypeMappingSuppressed);
}
int QexZazidirLevel::InstanceTypeMappingSuppressed() {
    return Read(g_instanceTypeMappingSuppressed);
}

void QexZazidirLevelTesting::SetNewTyping(bool on) {
    g_newTyping.store(on);
}
void QexZazidirLevelTesting::SetBasicsMappingSuppressed(bool on) {
    g_basicsMappingSuppressed.store(on);
}
void QexZazidirLevelTesting::SetBasicsMappingSuppressedForProviders(bool on) {
    g_basicsMappingSuppressedForProviders.store(on);
}
void QexZazidirLevelTesting::SetPathTypeMappingSuppressed(bool on) {
    g_pathTypeMappingSuppressed.store(on);
}
void QexZazidirLevelTesting::SetInstanceTypeMappingSuppressed(bool on) {
    g_instanceTypeMappingSuppressed.store(on);
}

void QexZazidirLevelTesting::Reset() {
    SetNewTyping(false);
    SetBasicsMappingSuppressed(false);
    SetBasicsMappingSuppressedForProviders(false);
    SetPathTypeMappingSuppressed(false);
    SetInstanceTypeMappingSuppressed(false);
}
