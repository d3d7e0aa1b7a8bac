#pragma once
// Capture of scoped time measurements for tests. Captures may nest and may be read from any thread:
// every live capture receives every record.
#include <mutex>
#include <vector>

#include <qex/QexIvdTimeDump.h>

class QexIvdTimeDumpCapture : private QexIvdTimeDumpSink {
public:
    QexIvdTimeDumpCapture();
    ~QexIvdTimeDumpCapture() override;
    QexIvdTimeDumpCapture(const QexIvdTimeDumpCapture&) = delete;
    QexIvdTimeDumpCapture& operator=(const QexIvdTimeDumpCapture&) = delete;

    std::vector<QexIvdTimeDumpRecord> Records() const;

private:
    void OnTimeDump(const QexIvdTimeDumpRecord& record) override;

    mutable std::mutex _mutex; // guards _records: measurements end on any thread
    std::vector<QexIvdTimeDumpRecord> _records;
};
