/*
 * Trace joins the calling thread's last position to a code and text, prints the record if the
 * environment asks, then delivers it to the sinks. SetCallerPosition must run first on the same
 * thread: Trace does not clear the position, so a later record repeats it.
 */
#include <qex/QexAsyncProcessMonitor.h>

#include <cstdio>

#include <qex/QexEnv.h>
#include <qex/QexSinkList.h>

namespace {

struct Position {
    std::string file;
    int line = 0;
};

thread_local Position theCaller;

// Never freed: traced from any thread, at exit too.
QexSinkList<QexAsyncProcessMonitor::Sink>& Sinks() {
    static auto* sinks = new QexSinkList<QexAsyncProcessMonitor::Sink>;
    return *sinks;
}

} // namespace

void QexAsyncProcessMonitor::SetCallerPosition(const char* file, int line) {
    theCaller.file = file ? file : "";
    theCaller.line = line;
}

void QexAsyncProcessMonitor::Trace(unsigned int code, const char* text) {
    const Record record{theCaller.file, theCaller.line, code, text ? text : ""};
    if (QexGetEnv("QEX_ASYNC_MONITOR"))
        std::fprintf(stderr, "[AsyncMonitor 0x%X] %s (%s:%d)\n", code, record.text.c_str(),
                     record.file.c_str(), record.line);
    Sinks().Deliver([&](Sink& s) {
        s.OnRecord(record);
        return false;
    });
}

void QexAsyncProcessMonitor::AddSink(Sink* sink) {
    Sinks().Add(sink);
}

void QexAsyncProcessMonitor::RemoveSink(Sink* sink) {
    Sinks().Remove(sink);
}
