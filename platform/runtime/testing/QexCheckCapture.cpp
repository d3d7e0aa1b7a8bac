#include <qex/QexCheckCapture.h>

#include <algorithm>
#include <mutex>

namespace {

// The live captures. Never freed: checks may fail during static destruction. Guarded by mutex, which
// also guards the records of every capture.
struct CaptureRegistry {
    std::mutex mutex;
    std::vector<QexCheckCapture*> live;
};

CaptureRegistry& Registry() {
    static CaptureRegistry* registry = new CaptureRegistry;
    return *registry;
}

} // namespace

QexCheckCapture::QexCheckCapture(bool quiet, bool fatalThrows) : _quiet(quiet), _fatalThrows(fatalThrows) {
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    r.live.push_back(this);
}

QexCheckCapture::~QexCheckCapture() {
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    std::erase(r.live, this);
}

std::vector<QexCheckRecord> QexCheckCapture::Failed() const {
    std::lock_guard lock(Registry().mutex);
    return _failed;
}

std::vector<QexCheckRecord> QexCheckCapture::Fatal() const {
    std::lock_guard lock(Registry().mutex);
    return _fatal;
}

void QexCheckCapture::Clear() {
    std::lock_guard lock(Registry().mutex);
    _failed.clear();
    _fatal.clear();
}

bool QexCheckCapture::DeliverFailed(const QexCheckRecord& record) {
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    bool quiet = false;
    for (QexCheckCapture* c : r.live) {
        c->_failed.push_back(record);
        quiet = quiet || c->_quiet;
    }
    return quiet;
}

bool QexCheckCapture::DeliverFatal(const QexCheckRecord& record, bool& quiet) {
    CaptureRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    bool throws = false;
    quiet = false;
    for (QexCheckCapture* c : r.live) {
        c->_fatal.push_back(record);
        quiet = quiet || c->_quiet;
        throws = throws || c->_fatalThrows;
    }
    return throws;
}
