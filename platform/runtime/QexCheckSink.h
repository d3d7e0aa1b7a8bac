#pragma once
// Where failed and fatal checks go besides standard error: sinks that the process registers. Every
// registered sink receives every record, from any thread. Sinks are called under the registry's lock:
// a sink must not check, nor add or remove sinks, from its calls. A sink is removed before it is
// destroyed.
#include <string>

struct QexCheckRecord {
    std::string condition;
    std::string file;
    int line = 0;
};

class QexCheckSink {
public:
    virtual ~QexCheckSink() = default;

    // True when standard error is to stay silent for the failed check.
    virtual bool OnFailed(const QexCheckRecord& iRecord) = 0;
    struct FatalAnswer {
        bool quiet = false;
        // The process is not stopped: the sink's Raise is called instead.
        bool raise = false;
    };
    virtual FatalAnswer OnFatal(const QexCheckRecord& iRecord) = 0;
    // Leaves the fatal check by an exception of the sink's choice.
    [[noreturn]] virtual void Raise(const QexCheckRecord& iRecord) = 0;
};

namespace QexCheckSinks {
void Add(QexCheckSink* iSink);
void Remove(QexCheckSink* iSink);
} // namespace QexCheckSinks
