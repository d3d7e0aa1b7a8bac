#pragma once
// Capture of XML traces, trace-channel lines, abnormal-end messages and system error log records.
// While a capture is alive it receives every record; XML traces and the named channels are active.
// Captures may nest and may be read from any thread: every live capture receives every record.
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include <qex/QexTraceSink.h>

class QexTraceCapture : private QexTraceSink {
public:
    // channels: "Name" or "Name:level" entries made active while the capture lives (same form and
    // meaning as the entries of QEX_TRACE_CHANNELS, see QexTrace.h).
    explicit QexTraceCapture(bool xmlTracesActive = true, std::initializer_list<const char*> channels = {},
                             bool quiet = true);
    ~QexTraceCapture() override;
    QexTraceCapture(const QexTraceCapture&) = delete;
    QexTraceCapture& operator=(const QexTraceCapture&) = delete;

    std::vector<QexXmlTraceRecord> XmlTraces() const;
    std::vector<QexTraceLine> Lines() const;
    std::vector<std::string> Abends() const;
    std::vector<QexSysErrLogRecord> ErrorLog() const;
    void Clear();

private:
    bool ForcesXmlTraces() const override { return _xml; }
    const std::vector<std::string>& ChannelEntries() const override { return _channels; }
    bool OnXmlTrace(const QexXmlTraceRecord& record) override;
    bool OnLine(const QexTraceLine& line) override;
    bool OnAbend(const std::string& text) override;
    bool OnErrorLog(const QexSysErrLogRecord& record) override;

    const bool _xml;
    const bool _quiet;
    std::vector<std::string> _channels;
    mutable std::mutex _mutex; // guards the records: traces are written on any thread
    std::vector<QexXmlTraceRecord> _xmlTraces;
    std::vector<QexTraceLine> _lines;
    std::vector<std::string> _abends;
    std::vector<QexSysErrLogRecord> _errorLog;
};
