#include <qex/QexAsyncProcessMonitor.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include <qex/QexAsyncProcessMonitorTesting.h>
#include <qex/QexEnv.h>

namespace {

struct Position {
    std::string file;
    int line = 0;
};

thread_local Position theCaller;

struct Records {
    std::mutex mutex; // guards records: traced from any thread
    std::vector<QexAsyncProcessMonitorTesting::Record> records;
};

Records& TheRecords() {
    static Records records;
    return records;
}

} // namespace

void QexAsyncProcessMonitor::SetCallerPosition(const char* file, int line) {
    theCaller.file = file ? file : "";
    theCaller.line = line;
}

void QexAsyncProcessMonitor::Trace(unsigned int code, const char* text) {
    QexAsyncProcessMonitorTesting::Record record{theCaller.file, theCaller.line, code, text ? text : ""};
    if (QexGetEnv("QEX_ASYNC_MONITOR"))
        std::fprintf(stderr, "[AsyncMonitor 0x%X] %s (%s:%d)\n", code, record.text.c_str(),
                     record.file.c_str(), record.line);
    Records& records = TheRecords();
    const std::lock_guard lock(records.mutex);
    records.records.push_back(std::move(record));
}

std::vector<QexAsyncProcessMonitorTesting::Record> QexAsyncProcessMonitorTesting::Records() {
    auto& records = TheRecords();
    const std::lock_guard lock(records.mutex);
    return records.records;
}

void QexAsyncProcessMonitorTesting::Clear() {
    auto& records = TheRecords();
    const std::lock_guard lock(records.mutex);
    records.records.clear();
}
