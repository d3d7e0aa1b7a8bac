/*
 * Turns a trace call into a record, offers it to the trace sinks and, unless they silence it,
 * prints it as one XML element on standard error. Write tests IsActive itself, so callers need
 * not. Escaping is applied only to the printed line; sinks receive the raw texts.
 */
#include <qex/QexEktXmlTraces.h>

#include <qex/QexEnv.h>
#include <qex/QexTraceSink.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

const char* KindName(QexXmlTraceKind kind) {
    switch (kind) {
    case QexXmlTraceKind::InfoMessage:
        return "InfoMessage";
    case QexXmlTraceKind::PerfoMessage:
        return "PerfoMessage";
    case QexXmlTraceKind::Message:
        // Leaves the switch for the final return, which also names a value outside the
        // enumeration.
        break;
    }
    return "Message";
}

// Works in a single pass over the input, so the ampersand of an inserted entity is not escaped
// again.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
}

void AppendAttribute(std::string& out, const char* name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendEscaped(out, value);
    out += '"';
}

} // namespace

bool QexEktXmlTraces::IsActive() {
    // Read once per process, like every setting.
    static const bool fromEnvironment = QexGetEnv("QEX_XML_TRACES") != nullptr;
    // The sinks are asked at each call unless the variable is present, so forcing can start or
    // stop while the process runs.
    return fromEnvironment || QexTraceSinks::XmlTracesForced();
}

void QexEktXmlTraces::Write(const char* topic, const char* level, const char* component, const char* text,
                            QexXmlTraceKind kind) {
    if (!IsActive())
        return;
    // Null texts become empty strings, since a std::string may not be built from null.
    QexXmlTraceRecord record{topic ? topic : "", level ? level : "", component ? component : "",
                             text ? text : "", kind};
    if (QexTraceSinks::Deliver(record))
        return;
    // One element per line; texts are escaped so that a trace can never break the line structure.
    std::string line = "<QexXmlTrace";
    AppendAttribute(line, "topic", record.topic);
    AppendAttribute(line, "level", record.level);
    AppendAttribute(line, "component", record.component);
    AppendAttribute(line, "kind", KindName(kind));
    line += '>';
    AppendEscaped(line, record.text);
    line += "</QexXmlTrace>\n";
    std::fputs(line.c_str(), stderr);
}
