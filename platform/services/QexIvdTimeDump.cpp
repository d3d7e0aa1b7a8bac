/*
 * Times a scope on the steady clock and, when the scope object is destroyed, delivers the elapsed
 * milliseconds to the sinks of one process-wide list.
 */
#include <qex/QexIvdTimeDump.h>

#include <qex/QexSinkList.h>

namespace {

// Never freed: measurements may end during exit.
QexSinkList<QexIvdTimeDumpSink>& Sinks() {
    static auto* sinks = new QexSinkList<QexIvdTimeDumpSink>;
    return *sinks;
}

} // namespace

QexIvdTimeDump::QexIvdTimeDump(const char* name)
    : _name(name ? name : ""), _start(std::chrono::steady_clock::now()) {}

QexIvdTimeDump::~QexIvdTimeDump() {
    // With no sink at this moment, the clock is not read and no record is built.
    if (Sinks().Empty())
        return;
    const auto elapsed = std::chrono::steady_clock::now() - _start;
    // The cast truncates: 1.9 ms is reported as 1.
    const QexIvdTimeDumpRecord record{_name,
                                      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()};
    Sinks().Deliver([&](QexIvdTimeDumpSink& s) {
        s.OnTimeDump(record);
        return false;
    });
}

void QexIvdTimeDump::AddSink(QexIvdTimeDumpSink* sink) {
    Sinks().Add(sink);
}

void QexIvdTimeDump::RemoveSink(QexIvdTimeDumpSink* sink) {
    Sinks().Remove(sink);
}
