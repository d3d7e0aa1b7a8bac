#include <qex/QexSysLog.h>

#include <qex/QexTraceCapture.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// The record being built by this thread between Begin and End: each thread builds its own.
thread_local std::optional<QexSysErrLogRecord> t_pending;

} // namespace

void QexSysLogAbend(const char* text) {
    std::string message = text ? text : "";
    if (QexTraceCapture::DeliverAbend(message))
        return;
    if (message.empty() || message.back() != '\n')
        message += '\n';
    std::fputs(message.c_str(), stderr);
}

void QexSysErrLogExBegin(const char* name, int severity, const char* text1, const char* text2) {
    // A record left open is written, not lost.
    if (t_pending)
        QexSysErrLogExEnd();
    t_pending = QexSysErrLogRecord{name ? name : "", severity, text1 ? text1 : "", text2 ? text2 : "", {}};
}

void QexSysErrLogExAddField(const char* fieldName, const char* value) {
    if (t_pending)
        t_pending->fields.emplace_back(fieldName ? fieldName : "", value ? value : "");
}

void QexSysErrLogExEnd() {
    if (!t_pending)
        return;
    const QexSysErrLogRecord record = std::move(*t_pending);
    t_pending.reset();
    if (QexTraceCapture::Deliver(record))
        return;
    std::string line = "SysErrLog " + record.name + " severity " + std::to_string(record.severity) + ": " +
                       record.text1 + " " + record.text2;
    for (const auto& [field, value] : record.fields)
        line += "; " + field + " = " + value;
    line += '\n';
    std::fputs(line.c_str(), stderr);
}
