#pragma once
// Capture of XML traces, trace-channel lines, abnormal-end messages and system error log records.
// While a capture is alive it receives every record; XML traces and the named channels are active.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <qex/QexEktXmlTraces.h>

struct QexXmlTraceRecord {
    std::string topic, level, component, text;
    QexXmlTraceKind kind = QexXmlTraceKind::Message;
};
struct QexTraceLine {
    std::string channel, text;
    int level = 0;
};
struct QexSysErrLogRecord {
    std::string name;
    int severity = 0;
    std::string text1, text2;
    std::vector<std::pair<std::string, std::string>> fields;
};

class QexTraceCapture {
public:
    // channels: "Name" or "Name:level" entries made active while the capture lives.
    explicit QexTraceCapture(bool xmlTracesActive = true, std::initializer_list<const char*> channels = {},
                             bool quiet = true);
    ~QexTraceCapture();
    QexTraceCapture(const QexTraceCapture&) = delete;
    QexTraceCapture& operator=(const QexTraceCapture&) = delete;

    std::vector<QexXmlTraceRecord> XmlTraces() const;
    std::vector<QexTraceLine> Lines() const;
    std::vector<std::string> Abends() const;
    std::vector<QexSysErrLogRecord> ErrorLog() const;
    void Clear();
};
