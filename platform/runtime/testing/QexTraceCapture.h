#pragma once
// Capture of XML traces, trace-channel lines, abnormal-end messages and system error log records.
// While a capture is alive it receives every record; XML traces and the named channels are active.
// Captures may nest and may be read from any thread: every live capture receives every record.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <qex/QexEktXmlTraces.h>
#include <qex/QexSysLog.h>

class QexTrace;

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
    // channels: "Name" or "Name:level" entries made active while the capture lives (same form and
    // meaning as the entries of QEX_TRACE_CHANNELS, see QexTrace.h).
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

private:
    // What the runtime's writers ask and hand over. The Deliver functions give true when a live
    // capture asked for quiet (standard error then stays silent).
    static bool XmlTracesForced();
    static void AppendChannelEntries(std::vector<std::string>& out);
    static bool Deliver(const QexXmlTraceRecord& record);
    static bool Deliver(const QexTraceLine& line);
    static bool DeliverAbend(const std::string& text);
    static bool Deliver(const QexSysErrLogRecord& record);
    friend class QexEktXmlTraces;
    friend class QexTrace;
    friend void QexSysLogAbend(const char* text);
    friend void QexSysErrLogExEnd();

    bool _xml;
    bool _quiet;
    std::vector<std::string> _channels;
    // Guarded by the capture registry's mutex.
    std::vector<QexXmlTraceRecord> _xmlTraces;
    std::vector<QexTraceLine> _lines;
    std::vector<std::string> _abends;
    std::vector<QexSysErrLogRecord> _errorLog;
};
