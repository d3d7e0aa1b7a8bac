#pragma once
// Named trace channels. A channel is active when the comma list of the variable QEX_TRACE_CHANNELS
// (or the test capture) names it, optionally with ":level"; a levelled channel writes a line when the
// line's level is at most the configured one. Lines go to the trace sink and standard error.
#include <string>

class QexTrace {
public:
    QexTrace(const char* name, const char* description, const char* output = "STDERR", int bufferSize = 1024,
             int level = 0);

    bool IsActive() const;
    bool IsActive(int level) const;
    // One line (no newline needed).
    void Write(const char* text, int level = 0) const;
    void Printf(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    const std::string& Name() const { return _name; }
    const std::string& Description() const { return _description; }
    const std::string& Output() const { return _output; }

private:
    std::string _name;
    std::string _description;
    std::string _output;
    int _bufferSize;
    int _level;
};
