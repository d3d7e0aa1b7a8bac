#pragma once
// Utilities of the virtual vault: the directory that receives statistics and dumps, and the running
// trace counter that numbers dump files. Safe from any thread.
#include <qex/QexUnicodeString.h>

class QexVVSUtils {
public:
    QexVVSUtils() = delete;

    // Whether a dump directory is set (asked at each call).
    static bool IsNewDirectoryPathFilled();
    // The dump directory; empty when none is set.
    static QexUnicodeString GetNewDirectoryPath();
    // The counter in decimal, advanced by one first when advance is true. It starts at 1.
    static QexUnicodeString GetTraceCounter(bool advance);

    // A null path: no dump directory.
    static void SetNewDirectoryPath(const char* path);
    static void SetTraceCounter(int value);
};
