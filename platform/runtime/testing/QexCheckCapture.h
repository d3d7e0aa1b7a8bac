#pragma once
// Capture of failed and fatal checks for tests. While a capture is alive, records are kept (and
// standard error stays quiet when asked); fatal checks can be made to throw QexFatalCheckThrown.
// Captures may nest and may be read from any thread: every live capture receives every record.
#include <string>
#include <vector>

#include <qex/QexCheck.h>

struct QexCheckRecord {
    std::string condition;
    std::string file;
    int line = 0;
};

struct QexFatalCheckThrown {
    QexCheckRecord record;
};

class QexCheckCapture {
public:
    explicit QexCheckCapture(bool quiet = true, bool fatalThrows = false);
    ~QexCheckCapture();
    QexCheckCapture(const QexCheckCapture&) = delete;
    QexCheckCapture& operator=(const QexCheckCapture&) = delete;

    std::vector<QexCheckRecord> Failed() const;
    std::vector<QexCheckRecord> Fatal() const;
    void Clear();

private:
    // What the check functions hand over. Each gives true when a live capture asked for quiet
    // (respectively for a throw).
    static bool DeliverFailed(const QexCheckRecord& record);
    static bool DeliverFatal(const QexCheckRecord& record, bool& quiet);
    friend void __IvdAssertionFailed(const char* condition, const char* file, int line);
    friend void QexFatalError(const char* condition, const char* file, int line);

    bool _quiet;
    bool _fatalThrows;
    // Guarded by the capture registry's mutex.
    std::vector<QexCheckRecord> _failed;
    std::vector<QexCheckRecord> _fatal;
};
