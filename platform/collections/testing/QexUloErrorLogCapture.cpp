#include <qex/QexUloErrorLogCapture.h>

QexUloErrorLogCapture::QexUloErrorLogCapture(bool quiet) : _quiet(quiet) {
    QexUlo::AddErrorLogSink(this);
}

QexUloErrorLogCapture::~QexUloErrorLogCapture() {
    QexUlo::RemoveErrorLogSink(this);
}

std::vector<QexUloErrorLogRecord> QexUloErrorLogCapture::Records() const {
    std::lock_guard lock(_mutex);
    return _records;
}

std::vector<std::string> QexUloErrorLogCapture::Codes() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> codes;
    for (const QexUloErrorLogRecord& r : _records)
        codes.push_back(r.code);
    return codes;
}

void QexUloErrorLogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _records.clear();
}

bool QexUloErrorLogCapture::OnError(const QexUloErrorLogRecord& record) {
    std::lock_guard lock(_mutex);
    _records.push_back(record);
    return _quiet;
}
