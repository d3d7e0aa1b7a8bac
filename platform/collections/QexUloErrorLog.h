#pragma once
// The collections library's error log: one record per call (severity, source file and line, code,
// message). Records go to the registered error-log sinks and, unless one asked for silence, to
// standard error as one line
//     UloError <code> severity <n> (<file>:<line>): <message>
// Safe from any thread.
#include <string>

struct QexUloErrorLogRecord {
    int severity = 0;
    std::string file;
    int line = 0;
    std::string code, message;
};

// Receives every record, from any thread, under the sinks' lock (see QexSinkList.h).
class QexUloErrorLogSink {
public:
    virtual ~QexUloErrorLogSink() = default;
    // True when standard error is to stay silent for the record.
    virtual bool OnError(const QexUloErrorLogRecord& iRecord) = 0;
};

namespace QexUlo {

void LogError(int severity, const char* file, int line, const char* code, const char* message);

// A sink is removed before it is destroyed.
void AddErrorLogSink(QexUloErrorLogSink* sink);
void RemoveErrorLogSink(QexUloErrorLogSink* sink);

} // namespace QexUlo
