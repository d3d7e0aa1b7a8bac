/*
 * Answers developer switches from one process-wide source pointer, or from built-in defaults while
 * it is null.
 */
#include <qex/QexOxDevActivation.h>

#include <atomic>

namespace {

std::atomic<QexOxDevActivation::Source> g_source{nullptr}; // read on any thread

int Ask(QexOxDevActivation::Switch which, int byDefault) {
    // Loaded once, so the null test and the call use the same pointer even if SetSource runs
    // between them.
    const QexOxDevActivation::Source source = g_source.load(std::memory_order_acquire);
    return source ? source(which) : byDefault;
}

} // namespace

int QexOxDevActivation::IsQueryOnXZUQOn() {
    return Ask(Switch::QueryOnXZUQ, 1);
}

int QexOxDevActivation::IsAttrWithoutDfltOfDfltSupported() {
    return Ask(Switch::AttrWithoutDfltOfDflt, 0);
}

void QexOxDevActivation::SetSource(Source source) {
    g_source.store(source, std::memory_order_release);
}
