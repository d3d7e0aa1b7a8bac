#include <qex/QexCheck.h>

#include <qex/QexCheckSink.h>
#include <qex/QexSinkList.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Never freed: checks may fail during static destruction.
QexSinkList<QexCheckSink>& Sinks() {
    static auto* sinks = new QexSinkList<QexCheckSink>;
    return *sinks;
}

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

void QexCheckSinks::Add(QexCheckSink* sink) {
    Sinks().Add(sink);
}

void QexCheckSinks::Remove(QexCheckSink* sink) {
    Sinks().Remove(sink);
}

void __IvdAssertionFailed(const char* condition, const char* file, int line) {
    const QexCheckRecord record = MakeRecord(condition, file, line);
    if (!Sinks().Deliver([&](QexCheckSink& s) { return s.OnFailed(record); }))
        PrintLine("Check failed", record);
}

void QexFatalError(const char* condition, const char* file, int line) {
    const QexCheckRecord record = MakeRecord(condition, file, line);
    Sinks().Visit([&](const std::vector<QexCheckSink*>& sinks) {
        bool quiet = false;
        QexCheckSink* raiser = nullptr;
        for (QexCheckSink* s : sinks) {
            const QexCheckSink::FatalAnswer answer = s->OnFatal(record);
            quiet = quiet || answer.quiet;
            if (answer.raise && !raiser)
                raiser = s;
        }
        if (raiser) {
            if (!quiet)
                PrintLine("Fatal check failed", record);
            // Raised under the lock, so that the sink cannot be removed meanwhile; unwinding frees it.
            raiser->Raise(record);
        }
    });
    // The process ends here: the message is printed even under a quiet sink, it is the only trace.
    PrintLine("Fatal check failed", record);
    std::fflush(stderr);
    std::abort();
}
