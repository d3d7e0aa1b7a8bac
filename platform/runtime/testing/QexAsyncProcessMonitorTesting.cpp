#include <qex/QexAsyncProcessMonitorTesting.h>

#include <mutex>

namespace {

class Recorder : public QexAsyncProcessMonitor::Sink {
public:
    Recorder() { QexAsyncProcessMonitor::AddSink(this); }

    void OnRecord(const QexAsyncProcessMonitor::Record& record) override {
        const std::lock_guard lock(mutex);
        records.push_back(record);
    }

    std::mutex mutex; // guards records: traced from any thread
    std::vector<QexAsyncProcessMonitor::Record> records;
};

// Never freed: traced at exit too.
Recorder& TheRecorder() {
    static Recorder* recorder = new Recorder;
    return *recorder;
}

// Records are kept from the moment the hooks are loaded.
[[maybe_unused]] const bool g_recording = (TheRecorder(), true);

} // namespace

std::vector<QexAsyncProcessMonitorTesting::Record> QexAsyncProcessMonitorTesting::Records() {
    Recorder& r = TheRecorder();
    const std::lock_guard lock(r.mutex);
    return r.records;
}

void QexAsyncProcessMonitorTesting::Clear() {
    Recorder& r = TheRecorder();
    const std::lock_guard lock(r.mutex);
    r.records.clear();
}
