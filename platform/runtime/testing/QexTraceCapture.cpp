#include <qex/QexTraceCapture.h>

#include <algorithm>
#include <mutex>

namespace {

// The live captures. Never freed: traces and logs may be written during static destruction. Guarded
// by mutex, which also guards the records of every capture.
struct CaptureRegistry {
    std::mutex mutex;
    std::vector<QexTraceCapture*> live;
};

CaptureRegistry& Registry() {
    static CaptureRegistry* registry = new CaptureRegistry;
    return *registry;
}

} // namespace

QexTraceCapture::QexTraceCapture(bool xmlTracesActive, std::initializer_list<const char*> channels,
                                 bool quiet)
    : _xml(xmlTracesActive), _quiet(quiet) {
    for (const char* c : channels)
        if (c)
            _channels.emplace_back(c);
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    r.live.push_back(this);
}

QexTraceCapture::~QexTraceCapture() {
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    std::erase(r.live, this);
}

std::vector<QexXmlTraceRecord> QexTraceCapture::XmlTraces() const {
    std::lock_guard lock(Registry().mutex);
    return _xmlTraces;
}

std::vector<QexTraceLine> QexTraceCapture::Lines() const {
    std::lock_guard lock(Registry().mutex);
    return _lines;
}

std::vector<std::string> QexTraceCapture::Abends() const {
    std::lock_guard lock(Registry().mutex);
    return _abends;
}

std::vector<QexSysErrLogRecord> QexTraceCapture::ErrorLog() const {
    std::lock_guard lock(Registry().mutex);
    return _errorLog;
}

void QexTraceCapture::Clear() {
    std::lock_guard lock(Registry().mutex);
    _xmlTraces.clear();
    _lines.clear();
    _abends.clear();
    _errorLog.clear();
}

bool QexTraceCapture::XmlTracesForced() {
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    return std::any_of(r.live.begin(), r.live.end(), [](const QexTraceCapture* c) { return c->_xml; });
}

void QexTraceCapture::AppendChannelEntries(std::vector<std::string>& out) {
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    for (const QexTraceCapture* c : r.live)
        out.insert(out.end(), c->_channels.begin(), c->_channels.end());
}

bool QexTraceCapture::Deliver(const QexXmlTraceRecord& record) {
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    bool quiet = false;
    for (QexTraceCapture* c : r.live) {
        c->_xmlTraces.push_back(record);
        quiet = quiet || c->_quiet;
    }
    return quiet;
}

bool QexTraceCapture::Deliver(const QexTraceLine& line) {
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    bool quiet = false;
    for (QexTraceCapture* c : r.live) {
        c->_lines.push_back(line);
        quiet = quiet || c->_quiet;
    }
    return quiet;
}

bool QexTraceCapture::DeliverAbend(const std::string& text) {
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    bool quiet = false;
    for (QexTraceCapture* c : r.live) {
        c->_abends.push_back(text);
        quiet = quiet || c->_quiet;
    }
    return quiet;
}

bool QexTraceCapture::Deliver(const QexSysErrLogRecord& record) {
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    bool quiet = false;
    for (QexTraceCapture* c : r.live) {
        c->_errorLog.push_back(record);
        quiet = quiet || c->_quiet;
    }
    return quiet;
}
