/*
 * Builds one record per call, offers it to the captures, and prints it to standard error only when
 * Deliver answers false.
 */
#include <qex/QexUloErrorLog.h>

#include <cstdio>

#include <qex/QexUloErrorLogCapture.h>

void QexUlo::LogError(int severity, const char* file, int line, const char* code, const char* message) {
    // Null texts become empty strings before they reach the record.
    const QexUloErrorLogRecord record{severity, file ? file : "", line, code ? code : "",
                                      message ? message : ""};
    if (QexUloErrorLogCapture::Deliver(record))
        return;
    std::fprintf(stderr, "UloError %s severity %d (%s:%d): %s\n", record.code.c_str(), severity,
                 record.file.c_str(), line, record.message.c_str());
}
