#pragma once
// A scoped time measurement of the runtime system services: from construction to destruction. The
// record (name, elapsed milliseconds) goes to every live time-dump capture of tests, and nowhere else.
#include <chrono>
#include <string>

class QexIvdTimeDump {
public:
    explicit QexIvdTimeDump(const char* name);
    ~QexIvdTimeDump();
    QexIvdTimeDump(const QexIvdTimeDump&) = delete;
    QexIvdTimeDump& operator=(const QexIvdTimeDump&) = delete;

private:
    std::string _name;
    std::chrono::steady_clock::time_point _start;
};
