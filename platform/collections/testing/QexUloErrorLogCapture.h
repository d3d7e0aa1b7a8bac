#pragma once
// Capture of the collections error log for tests. While a capture is alive it receives every record
// (and standard error stays quiet when asked). Captures may nest and may be read from any thread.
#include <string>
#include <vector>

#include <qex/QexUloErrorLog.h>

struct QexUloErrorLogRecord {
    int severity = 0;
    std::string file;
    int line = 0;
    std::string code, message;
};

class QexUloErrorLogCapture {
public:
    explicit QexUloErrorLogCapture(bool quiet = true);
    ~QexUloErrorLogCapture();
    QexUloErrorLogCapture(const QexUloErrorLogCapture&) = delete;
    QexUloErrorLogCapture& operator=(const QexUloErrorLogCapture&) = delete;

    std::vector<QexUloErrorLogRecord> Records() const;
    // The codes of the records, in order.
    std::vector<std::string> Codes() const;
    void Clear();

private:
    // Gives true when a live capture asked for quiet.
    static bool Deliver(const QexUloErrorLogRecord& record);
    friend void QexUlo::LogError(int, const char*, int, const char*, const char*);

    bool _quiet;
    std::vector<QexUloErrorLogRecord> _records; // guarded by the capture registry's mutex
};
