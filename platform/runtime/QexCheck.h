#pragma once
// Checks. A failed check reports (condition, file, line) and returns: the caller goes on and fails
// its operation. A fatal check reports and stops the process (abort), unless a registered check sink
// (QexCheckSink.h) asked to raise instead. The report is one line on standard error,
//     Check failed: <condition>, file <file>, line <line>      (or "Fatal check failed: ...")
// without the file part when no file is given; a sink asking for silence silences failed checks.
// Safe from any thread, during static initialisation and at exit.

void __IvdAssertionFailed(const char* condition, const char* file, int line);
inline void QexAssertionFailed(const char* condition, const char* file, int line) {
    __IvdAssertionFailed(condition, file, line);
}

[[noreturn]] void QexFatalError(const char* condition, const char* file, int line);
[[noreturn]] inline void QexFatalErrorSimple(const char* condition) {
    QexFatalError(condition, nullptr, 0);
}

// True when cond holds; otherwise reports the failed check and gives false.
#define QEX_CHECK(cond) ((cond) ? true : (QexAssertionFailed(#cond, __FILE__, __LINE__), false))
#define QEX_FATAL_CHECK(cond)                                                                                \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            QexFatalError(#cond, __FILE__, __LINE__);                                                        \
    } while (0)
