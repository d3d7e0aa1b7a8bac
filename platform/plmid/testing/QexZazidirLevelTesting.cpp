/*
 * Keeps one flag per switch, indexed by the enumerator, and answers switch questions from them.
 * Setting a flag also installs Answer as the source, replacing an earlier one.
 */
#include <qex/QexZazidirLevel.h>
#include <qex/QexZazidirLevelTesting.h>

#include <atomic>

namespace {

using Switch = QexZazidirLevel::Switch;
// Derived from the last enumerator: 4 + 1 = 5. An enumerator added after it would index past g_on
// unless this line changes too.
constexpr int kSwitches = static_cast<int>(Switch::InstanceTypeMappingSuppressed) + 1;

// Read on any thread, set by tests: atomic.
std::atomic<bool> g_on[kSwitches] = {};

int Answer(Switch which) {
    return g_on[static_cast<int>(which)].load() ? 1 : 0;
}

void Set(Switch which, bool on) {
    g_on[static_cast<int>(which)].store(on);
    QexZazidirLevel::SetSource(Answer);
}

} // namespace

void QexZazidirLevelTesting::SetNewTyping(bool on) {
    Set(Switch::NewTyping, on);
}
void QexZazidirLevelTesting::SetBasicsMappingSuppressed(bool on) {
    Set(Switch::BasicsMappingSuppressed, on);
}
void QexZazidirLevelTesting::SetBasicsMappingSuppressedForProviders(bool on) {
    Set(Switch::BasicsMappingSuppressedForProviders, on);
}
void QexZazidirLevelTesting::SetPathTypeMappingSuppressed(bool on) {
    Set(Switch::PathTypeMappingSuppressed, on);
}
void QexZazidirLevelTesting::SetInstanceTypeMappingSuppressed(bool on) {
    Set(Switch::InstanceTypeMappingSuppressed, on);
}

void QexZazidirLevelTesting::Reset() {
    // Covers indices 0 to 4 and leaves Answer installed, giving 0 for each.
    for (int i = 0; i < kSwitches; ++i)
        Set(static_cast<Switch>(i), false);
}
