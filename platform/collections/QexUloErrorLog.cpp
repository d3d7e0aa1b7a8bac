#include <qex/QexUloErrorLog.h>

#include <cstdio>

#include <qex/QexSinkList.h>

namespace {

// Never freed: records may come during static destruction.
QexSinkList<QexUloErrorLogSink>& Sinks() {
    static auto* sinks = new QexSinkList<QexUloErrorLogSink>;
    return *sinks;
}

} // namespace

void QexUlo::LogError(int severity, const char* file, int line, const char* code, const char* message) {
    const QexUloErrorLogRecord record{severity, file ? file : "", line, code ? code : "",
                                      message ? message : ""};
    if (Sinks().Deliver([&](QexUloErrorLogSink& s) { return s.OnError(record); }))
        return;
    std::fprintf(stderr, "UloError %s severity %d (%s:%d): %s\n", record.code.c_str(), severity,
                 record.file.c_str(), line, record.message.c_str());
}

void QexUlo::AddErrorLogSink(QexUloErrorLogSink* sink) {
    Sinks().Add(sink);
}

void QexUlo::RemoveErrorLogSink(QexUloErrorLogSink* sink) {
    Sinks().Remove(sink);
}
