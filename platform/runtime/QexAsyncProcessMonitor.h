#pragma once
// The asynchronous process monitor's trace: the caller's position, then a record of a message code and
// a text. Records go to the registered monitor sinks and, when the variable QEX_ASYNC_MONITOR is
// present, to standard error. Safe from any thread; the position is kept per thread.
#include <string>

class QexAsyncProcessMonitor {
public:
    static void SetCallerPosition(const char* file, int line);
    static void Trace(unsigned int code, const char* text);

    struct Record {
        std::string file;
        int line = 0;
        unsigned int code = 0;
        std::string text;
    };
    // Receives every record, from any thread, under the sinks' lock (see QexSinkList.h).
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void OnRecord(const Record& iRecord) = 0;
    };
    // A sink is removed before it is destroyed.
    static void AddSink(Sink* iSink);
    static void RemoveSink(Sink* iSink);
};
