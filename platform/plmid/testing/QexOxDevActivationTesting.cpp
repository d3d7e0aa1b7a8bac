/*
 * Two flags set by tests stand behind a source function, Answer. Changing either flag also
 * installs Answer as the switch source, replacing an earlier one.
 */
#include <qex/QexOxDevActivation.h>
#include <qex/QexOxDevActivationTesting.h>

#include <atomic>

namespace {

// Read on any thread, set by tests: atomic.
std::atomic<bool> g_queryOnXZUQ{true};
std::atomic<bool> g_attrWithoutDfltOfDflt{false};

int Answer(QexOxDevActivation::Switch which) {
    switch (which) {
    case QexOxDevActivation::Switch::QueryOnXZUQ:
        return g_queryOnXZUQ.load() ? 1 : 0;
    case QexOxDevActivation::Switch::AttrWithoutDfltOfDflt:
        return g_attrWithoutDfltOfDflt.load() ? 1 : 0;
    }
    return 0;
}

void Set(std::atomic<bool>& which, bool on) {
    // Stored before the install, so Answer does not start out with the old value.
    which.store(on);
    QexOxDevActivation::SetSource(Answer);
}

} // namespace

void QexOxDevActivationTesting::SetQueryOnXZUQOn(bool on) {
    Set(g_queryOnXZUQ, on);
}

void QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported(bool on) {
    Set(g_attrWithoutDfltOfDflt, on);
}

// Goes through the setters, so Answer stays installed afterwards.
void QexOxDevActivationTesting::Reset() {
    SetQueryOnXZUQOn(true);
    SetAttrWithoutDfltOfDfltSupported(false);
}
