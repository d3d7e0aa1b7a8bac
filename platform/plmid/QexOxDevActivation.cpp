#include <qex/QexOxDevActivation.h>

#include <atomic>

#include <qex/QexOxDevActivationTesting.h>

namespace {

// Read on any thread, set by tests: atomic.
std::atomic<bool> g_queryOnXZUQ{true};
std::atomic<bool> g_attrWithoutDfltOfDflt{false};

} // namespace

int QexOxDevActivation::IsQueryOnXZUQOn() {
    return g_queryOnXZUQ.load(std::memory_order_relaxed) ? 1 : 0;
}

int QexOxDevActivation::IsAttrWithoutDfltOfDfltSupported() {
    return g_attrWithoutDfltOfDflt.load(std::memory_order_relaxed) ? 1 : 0;
}

void QexOxDevActivationTesting::SetQueryOnXZUQOn(bool on) {
    g_queryOnXZUQ.store(on);
}
void QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported(bool on) {
    g_attrWithoutDfltOfDflt.store(on);
}

void QexOxDevActivationTesting::Reset() {
    SetQueryOnXZUQOn(true);
    SetAttrWithoutDfltOfDfltSupported(false);
}
