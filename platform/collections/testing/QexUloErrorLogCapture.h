#pragma once
// Capture of the collections error log for tests. While a capture is alive it receives every record
// (and standard error stays quiet when asked). Captures may nest and may be read from any thread.
#include <mutex>
#include <string>
#include <vector>

#include <qex/QexUloErrorLog.h>

class QexUloErrorLogCapture : private QexUloErrorLogSink {
public:
    explicit QexUloErrorLogCapture(bool quiet = true);
    ~QexUloErrorLogCapture() override;
    QexUloErrorLogCapture(const QexUloErrorLogCapture&) = delete;
    QexUloErrorLogCapture& operator=(const QexUloErrorLogCapture&) = delete;

    std::vector<QexUloErrorLogRecord> Records() const;
    // The codes of the records, in order.
    std::vector<std::string> Codes() const;
    void Clear();

private:
    bool OnError(const QexUloErrorLogRecord& record) override;

    const bool _quiet;
    mutable std::mutex _mutex; // guards _records: records come from any thread
    std::vector<QexUloErrorLogRecord> _records;
};
