#pragma once
// The call stack of the calling thread, captured at construction: one text per frame, innermost
// first (the caller of the constructor), each at most MaxFrameText bytes. A frame reads
// "<function>+<offset> (<module>)" with the function name demangled, or the C library's raw text
// when the frame has no symbol. Tests may replace the captured frames (QexStackTraceOverride.h).
#include <vector>

#include <qex/QexUnicodeString.h>

class QexStackTrace {
public:
    static constexpr int MaxFrameText = 1024;

    QexStackTrace();

    const std::vector<QexUnicodeString>& GetFrames() const { return _frames; }
    // Writes the frames to standard output, one a line.
    void Print() const;

private:
    std::vector<QexUnicodeString> _frames;
};
