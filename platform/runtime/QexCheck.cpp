#include <qex/QexCheck.h>

#include <qex/QexCheckCapture.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

QexCheckRecord MakeRecord(const char* condition, const char* file, int line) {
    return QexCheckRecord{condition ? condition : "", file ? file : "", line};
}

// One line per report, written with a single call so that lines of several threads do not mix.
void PrintLine(const char* what, const QexCheckRecord& r) {
    std::string text = std::string(what) + ": " + r.condition;
    if (!r.file.empty())
        text += ", file " + r.file + ", line " + std::to_string(r.line);
    text += '\n';
    std::fputs(text.c_str(), stderr);
}

} // namespace

void __IvdAssertionFailed(const char* condition, const char* file, int line) {
    const QexCheckRecord record = MakeRecord(condition, file, line);
    if (!QexCheckCapture::DeliverFailed(record))
        PrintLine("Check failed", record);
}

void QexFatalError(const char* condition, const char* file, int line) {
    const QexCheckRecord record = MakeRecord(condition, file, line);
    bool quiet = false;
    if (QexCheckCapture::DeliverFatal(record, quiet)) {
        if (!quiet)
            PrintLine("Fatal check failed", record);
        throw QexFatalCheckThrown{record};
    }
    // The process ends here: the message is printed even under a quiet capture, it is the only trace.
    PrintLine("Fatal check failed", record);
    std::fflush(stderr);
    std::abort();
}
