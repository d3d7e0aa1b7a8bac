/*
 * Hands each error log record to every capture alive at that moment. A capture enters a shared
 * registry when it is built and leaves it when it is destroyed; Deliver walks the registry,
 * appends a copy to each capture and reports whether one of them wants quiet. One mutex covers the
 * registry and all the record lists.
 */
#include <qex/QexUloErrorLogCapture.h>

#include <algorithm>
#include <mutex>

namespace {

// The live captures; never freed, since records may come during static destruction. The mutex also
// guards the records of every capture.
struct CaptureRegistry {
    std::mutex mutex;
    std::vector<QexUloErrorLogCapture*> live;
};

CaptureRegistry& Registry() {
    static CaptureRegistry* registry = new CaptureRegistry;
    return *registry;
}

} // namespace

QexUloErrorLogCapture::QexUloErrorLogCapture(bool quiet) : _quiet(quiet) {
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    r.live.push_back(this);
}

QexUloErrorLogCapture::~QexUloErrorLogCapture() {
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    std::erase(r.live, this);
}

std::vector<QexUloErrorLogRecord> QexUloErrorLogCapture::Records() const {
    std::lock_guard lock(Registry().mutex);
    // The copy is made before the lock is released, so the caller's list is not touched by later
    // deliveries or by Clear.
    return _records;
}

std::vector<std::string> QexUloErrorLogCapture::Codes() const {
    std::lock_guard lock(Registry().mutex);
    std::vector<std::string> codes;
    for (const QexUloErrorLogRecord& r : _records)
        codes.push_back(r.code);
    return codes;
}

void QexUloErrorLogCapture::Clear() {
    std::lock_guard lock(Registry().mutex);
    _records.clear();
}

// With two live captures, one built with quiet false and one with true, both store the record and
// the result is true; with none alive it is false.
bool QexUloErrorLogCapture::Deliver(const QexUloErrorLogRecord& record) {
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    bool quiet = false;
    for (QexUloErrorLogCapture* c : r.live) {
        c->_records.push_back(record);
        quiet = quiet || c->_quiet;
    }
    return quiet;
}
