/*
 * Passes each switch question to the current source function, with no caching, so a new source
 * counts from the next question.
 */
#include <qex/QexZazidirLevel.h>

#include <atomic>

namespace {

std::atomic<QexZazidirLevel::Source> g_source{nullptr}; // read on any thread

int Ask(QexZazidirLevel::Switch which) {
    // Loaded once, so the null test and the call use the same pointer even if SetSource(nullptr)
    // runs in between.
    const QexZazidirLevel::Source source = g_source.load(std::memory_order_acquire);
    return source ? source(which) : 0;
}

} // namespace

int QexZazidirLevel::NewTyping() {
    return Ask(Switch::NewTyping);
}
int QexZazidirLevel::BasicsMappingSuppressed() {
    return Ask(Switch::BasicsMappingSuppressed);
}
int QexZazidirLevel::BasicsMappingSuppressedForProviders() {
    return Ask(Switch::BasicsMappingSuppressedForProviders);
}
int QexZazidirLevel::PathTypeMappingSuppressed() {
    return Ask(Switch::PathTypeMappingSuppressed);
}
int QexZazidirLevel::InstanceTypeMappingSuppressed() {
    return Ask(Switch::InstanceTypeMappingSuppressed);
}

void QexZazidirLevel::SetSource(Source source) {
    g_source.store(source, std::memory_order_release);
}
