#pragma once
// Capture of failed and fatal checks for tests. While a capture is alive, records are kept (and
// standard error stays quiet when asked); fatal checks can be made to throw QexFatalCheckThrown.
// Captures may nest and may be read from any thread: every live capture receives every record.
#include <mutex>
#include <vector>

#include <qex/QexCheck.h>
#include <qex/QexCheckSink.h>

struct QexFatalCheckThrown {
    QexCheckRecord record;
};

class QexCheckCapture : private QexCheckSink {
public:
    explicit QexCheckCapture(bool quiet = true, bool fatalThrows = false);
    ~QexCheckCapture() override;
    QexCheckCapture(const QexCheckCapture&) = delete;
    QexCheckCapture& operator=(const QexCheckCapture&) = delete;

    std::vector<QexCheckRecord> Failed() const;
    std::vector<QexCheckRecord> Fatal() const;
    void Clear();

private:
    bool OnFailed(const QexCheckRecord& record) override;
    FatalAnswer OnFatal(const QexCheckRecord& record) override;
    [[noreturn]] void Raise(const QexCheckRecord& record) override;

    const bool _quiet;
    const bool _fatalThrows;
    mutable std::mutex _mutex; // guards the records: checks fail on any thread
    std::vector<QexCheckRecord> _failed;
    std::vector<QexCheckRecord> _fatal;
};
