#pragma once
// Named trace channels. A channel is active when the comma list of the variable QEX_TRACE_CHANNELS
// (read once per process) or a registered trace sink (QexTraceSink.h) names it, as "Name" or "Name:level"
// (blanks around entries are ignored; an entry whose level is not a decimal integer counts as the plain
// name). The channel's configured level is the highest level among the entries naming it, a plain "Name"
// standing for the level the channel was made with; a line is written when its level is at most the
// configured one. Lines go to the trace sinks and, unless a sink asks for silence, to standard
// error as "[Name] text" (whatever the output name: only "STDERR" is in use).
#include <string>

class QexTrace {
public:
    QexTrace(const char* name, const char* description, const char* output = "STDERR", int bufferSize = 1024,
             int level = 0);

    bool IsActive() const;
    bool IsActive(int level) const;
    // One line (no newline needed).
    void Write(const char* text, int level = 0) const;
    // A line at level 0.
    void Printf(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    const std::string& Name() const { return _name; }
    const std::string& Description() const { return _description; }
    const std::string& Output() const { return _output; }
    int BufferSize() const { return _bufferSize; }
    int Level() const { return _level; }

private:
    // The configured level, or false when nothing names the channel.
    bool ConfiguredLevel(int& level) const;

    std::string _name;
    std::string _description;
    std::string _output;
    int _bufferSize;
    int _level;
};
