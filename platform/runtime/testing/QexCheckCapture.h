#pragma once
// Capture of failed and fatal checks for tests. While a capture is alive, records are kept (and
// standard error stays quiet when asked); fatal checks can be made to throw QexFatalCheckThrown.
#include <string>
#include <vector>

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
};
