#pragma once
// The call stack of the calling thread, captured at construction: one text per frame, innermost
// first (the caller of the constructor), each at most MaxFrameText bytes. A frame reads
// "<function>+<offset> (<module>)" with the function name demangled, or the C library's raw text
// when the frame has no symbol. A frame source the process sets may give the frames instead.
#include <string>
#include <vector>

#include <qex/QexUnicodeString.h>

class QexStackTrace {
public:
    static constexpr int MaxFrameText = 1024;

    QexStackTrace();

    const std::vector<QexUnicodeString>& GetFrames() const { return _frames; }
    // Writes the frames to standard output, one a line.
    void Print() const;

    // While it answers true, its frames (each cut to the bound) are captured instead of the real stack;
    // null: none. Asked from any thread.
    using FrameSource = bool (*)(std::vector<std::string>& oFrames);
    static void SetFrameSource(FrameSource iSource);

private:
    std::vector<QexUnicodeString> _frames;
};
