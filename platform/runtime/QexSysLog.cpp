#include <qex/QexSysLog.h>

#include <qex/QexHexDigits.h>
#include <qex/QexTraceSink.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The record being built by this thread between Begin and End: each thread builds its own.
thread_local std::optional<QexSysErrLogRecord> t_pending;

// The text with its control characters written as escapes ("\n", "\r", "\t", "\xHH") and "\" as
// "\\": texts that come from outside (a server's diagnostic) cannot start a record of their own.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            QexHexDigits::AppendByte(out, byte);
        } else
            out += c;
    }
    return out;
}

} // namespace

void QexSysLogAbend(const char* text) {
    const std::string message = text ? text : "";
    if (QexTraceSinks::DeliverAbend(message))
        return;
    std::string_view body = message;
    if (!body.empty() && body.back() == '\n')
        body.remove_suffix(1);
    std::fputs((Escaped(body) + '\n').c_str(), stderr);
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
    if (QexTraceSinks::Deliver(record))
        return;
    std::string line = "SysErrLog " + Escaped(record.name) + " severity " + std::to_string(record.severity) +
                       ": " + Escaped(record.text1) + " " + Escaped(record.text2);
    for (const auto& [field, value] : record.fields)
        line += "; " + Escaped(field) + " = " + Escaped(value);
    line += '\n';
    std::fputs(line.c_str(), stderr);
}
