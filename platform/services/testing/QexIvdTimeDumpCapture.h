#pragma once
// Capture of scoped time measurements for tests. Captures may nest and may be read from any thread:
// every live capture receives every record.
#include <cstdint>
#include <string>
#include <vector>

struct QexIvdTimeDumpRecord {
    std::string name;
    std::int64_t elapsedMillis = 0;
};

class QexIvdTimeDumpCapture {
public:
    QexIvdTimeDumpCapture();
    ~QexIvdTimeDumpCapture();
    QexIvdTimeDumpCapture(const QexIvdTimeDumpCapture&) = delete;
    QexIvdTimeDumpCapture& operator=(const QexIvdTimeDumpCapture&) = delete;

    std::vector<QexIvdTimeDumpRecord> Records() const;

private:
    friend class QexIvdTimeDump;
    static void Deliver(const QexIvdTimeDumpRecord& record);

    // Guarded by the capture registry's mutex.
    std::vector<QexIvdTimeDumpRecord> _records;
};
