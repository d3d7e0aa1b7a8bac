#include <qex/QexIvdTimeDump.h>
#include <qex/QexIvdTimeDumpCapture.h>

#include <algorithm>
#include <mutex>

namespace {

// The live captures. Never freed: measurements may end during exit. Guarded by mutex.
struct Registry {
    std::mutex mutex;
    std::vector<QexIvdTimeDumpCapture*> captures;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

} // namespace

QexIvdTimeDump::QexIvdTimeDump(const char* name)
    : _name(name ? name : ""), _start(std::chrono::steady_clock::now()) {}

QexIvdTimeDump::~QexIvdTimeDump() {
    const auto elapsed = std::chrono::steady_clock::now() - _start;
    QexIvdTimeDumpCapture::Deliver(
        {_name, std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()});
}

QexIvdTimeDumpCapture::QexIvdTimeDumpCapture() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.captures.push_back(this);
}

QexIvdTimeDumpCapture::~QexIvdTimeDumpCapture() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::erase(r.captures, this);
}

std::vector<QexIvdTimeDumpRecord> QexIvdTimeDumpCapture::Records() const {
    std::lock_guard lock(TheRegistry().mutex);
    return _records;
}

void QexIvdTimeDumpCapture::Deliver(const QexIvdTimeDumpRecord& record) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (QexIvdTimeDumpCapture* c : r.captures)
        c->_records.push_back(record);
}
