/*
 * Keeps a copy of each trace record handed to it while it is registered with the trace sinks. The
 * constructor registers and the destructor unregisters; in between, the callbacks append to four
 * separate lists under one mutex, and the getters copy those lists out.
 */
#include <qex/QexTraceCapture.h>

QexTraceCapture::QexTraceCapture(bool xmlTracesActive, std::initializer_list<const char*> channels,
                                 bool quiet)
    : _xml(xmlTracesActive), _quiet(quiet) {
    // The channel list is complete before Add makes this object visible to the sinks.
    // ChannelEntries returns it by reference without locking, so it must not change afterwards.
    // Null names are skipped.
    for (const char* c : channels)
        if (c)
            _channels.emplace_back(c);
    QexTraceSinks::Add(this);
}

QexTraceCapture::~QexTraceCapture() {
    QexTraceSinks::Remove(this);
}

std::vector<QexXmlTraceRecord> QexTraceCapture::XmlTraces() const {
    std::lock_guard lock(_mutex);
    return _xmlTraces;
}

std::vector<QexTraceLine> QexTraceCapture::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

std::vector<std::string> QexTraceCapture::Abends() const {
    std::lock_guard lock(_mutex);
    return _abends;
}

std::vector<QexSysErrLogRecord> QexTraceCapture::ErrorLog() const {
    std::lock_guard lock(_mutex);
    return _errorLog;
}

void QexTraceCapture::Clear() {
    std::lock_guard lock(_mutex);
    _xmlTraces.clear();
    _lines.clear();
    _abends.clear();
    _errorLog.clear();
}

bool QexTraceCapture::OnXmlTrace(const QexXmlTraceRecord& record) {
    std::lock_guard lock(_mutex);
    _xmlTraces.push_back(record);
    return _quiet;
}

bool QexTraceCapture::OnLine(const QexTraceLine& line) {
    std::lock_guard lock(_mutex);
    _lines.push_back(line);
    return _quiet;
}

bool QexTraceCapture::OnAbend(const std::string& text) {
    std::lock_guard lock(_mutex);
    _abends.push_back(text);
    return _quiet;
}

bool QexTraceCapture::OnErrorLog(const QexSysErrLogRecord& record) {
    std::lock_guard lock(_mutex);
    _errorLog.push_back(record);
    return _quiet;
}
