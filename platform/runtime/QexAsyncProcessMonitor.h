#pragma once
// The asynchronous process monitor's trace: the caller's position, then a record of a message code and
// a text. Records go to the monitor's capture (tests) and, when the variable QEX_ASYNC_MONITOR is
// present, to standard error. Safe from any thread; the position is kept per thread.
class QexAsyncProcessMonitor {
public:
    static void SetCallerPosition(const char* file, int line);
    static void Trace(unsigned int code, const char* text);
};
