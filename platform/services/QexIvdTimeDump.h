#pragma once
// A scoped time measurement of the runtime system services: from construction to destruction. The
// record (name, elapsed milliseconds) goes to every registered time-dump sink, and nowhere else.
#include <chrono>
#include <cstdint>
#include <string>

struct QexIvdTimeDumpRecord {
    std::string name;
    std::int64_t elapsedMillis = 0;
};

// Receives every record, from any thread, under the sinks' lock (see QexSinkList.h).
class QexIvdTimeDumpSink {
public:
    virtual ~QexIvdTimeDumpSink() = default;
    virtual void OnTimeDump(const QexIvdTimeDumpRecord& iRecord) = 0;
};

class QexIvdTimeDump {
public:
    explicit QexIvdTimeDump(const char* name);
    ~QexIvdTimeDump();
    QexIvdTimeDump(const QexIvdTimeDump&) = delete;
    QexIvdTimeDump& operator=(const QexIvdTimeDump&) = delete;

    // A sink is removed before it is destroyed.
    static void AddSink(QexIvdTimeDumpSink* iSink);
    static void RemoveSink(QexIvdTimeDumpSink* iSink);

private:
    std::string _name;
    std::chrono::steady_clock::time_point _start;
};
