/*
 * Registers itself as a time dump sink for as long as it lives and gathers records under a mutex;
 * Records hands out a copy.
 */
#include <qex/QexIvdTimeDumpCapture.h>

QexIvdTimeDumpCapture::QexIvdTimeDumpCapture() {
    QexIvdTimeDump::AddSink(this);
}

QexIvdTimeDumpCapture::~QexIvdTimeDumpCapture() {
    QexIvdTimeDump::RemoveSink(this);
}

std::vector<QexIvdTimeDumpRecord> QexIvdTimeDumpCapture::Records() const {
    std::lock_guard lock(_mutex);
    return _records;
}

void QexIvdTimeDumpCapture::OnTimeDump(const QexIvdTimeDumpRecord& record) {
    std::lock_guard lock(_mutex);
    _records.push_back(record);
}
