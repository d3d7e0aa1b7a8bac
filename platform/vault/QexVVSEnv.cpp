#include <qex/QexVVSEnv.h>

#include <atomic>

namespace {

// Read and set from any thread: atomic.
std::atomic<bool> s_dumpsOff{false};

} // namespace

const QexVVSEnv& QexVVSEnv::env() {
    static const QexVVSEnv environment;
    return environment;
}

bool QexVVSEnv::AreDumpsOff() const {
    return s_dumpsOff.load();
}

void QexVVSEnv::SetDumpsOff(bool off) {
    s_dumpsOff.store(off);
}
