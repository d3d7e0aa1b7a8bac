#include <qex/QexStackTrace.h>
#include <qex/QexStackTraceOverride.h>

#include <mutex>

namespace {

// The injected frames, shared by all threads. Never freed: a trace may be captured from exit
// processing, after static destruction has begun.
struct Injected {
    std::mutex mutex; // guards frames
    std::vector<std::string> frames;
};

Injected& TheInjected() {
    static Injected* injected = new Injected;
    return *injected;
}

bool Given(std::vector<std::string>& frames) {
    Injected& injected = TheInjected();
    const std::lock_guard lock(injected.mutex);
    frames = injected.frames;
    return true;
}

} // namespace

void QexStackTraceOverride::Set(std::vector<std::string> frames) {
    Injected& injected = TheInjected();
    {
        const std::lock_guard lock(injected.mutex);
        injected.frames = std::move(frames);
    }
    QexStackTrace::SetFrameSource(Given);
}

void QexStackTraceOverride::Reset() {
    QexStackTrace::SetFrameSource(nullptr);
}
