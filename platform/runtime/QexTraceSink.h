#pragma once
// Where the runtime's traces and logs go besides standard error: sinks that the process registers.
// Every registered sink receives every XML trace record, trace-channel line, abnormal-end message and
// system error log record, from any thread; while registered, a sink may also switch XML traces and
// trace channels on. Sinks are called under the registry's lock: a sink must not trace, log, nor add
// or remove sinks from its calls. A sink is removed before it is destroyed.
#include <string>
#include <utility>
#include <vector>

#include <qex/QexEktXmlTraces.h>

struct QexXmlTraceRecord {
    std::string topic, level, component, text;
    QexXmlTraceKind kind = QexXmlTraceKind::Message;
};
struct QexTraceLine {
    std::string channel, text;
    int level = 0;
};
struct QexSysErrLogRecord {
    std::string name;
    int severity = 0;
    std::string text1, text2;
    std::vector<std::pair<std::string, std::string>> fields;
};

class QexTraceSink {
public:
    virtual ~QexTraceSink() = default;

    // Both are read while the sink is registered and must not change meanwhile.
    virtual bool ForcesXmlTraces() const = 0;
    // "Name" or "Name:level" entries, same form and meaning as those of QEX_TRACE_CHANNELS.
    virtual const std::vector<std::string>& ChannelEntries() const = 0;

    // Each gives true when standard error is to stay silent for the record.
    virtual bool OnXmlTrace(const QexXmlTraceRecord& iRecord) = 0;
    virtual bool OnLine(const QexTraceLine& iLine) = 0;
    virtual bool OnAbend(const std::string& iText) = 0;
    virtual bool OnErrorLog(const QexSysErrLogRecord& iRecord) = 0;
};

namespace QexTraceSinks {

void Add(QexTraceSink* iSink);
void Remove(QexTraceSink* iSink);

// What the runtime's writers ask and hand over. The Deliver functions give true when a sink asked for
// silence on standard error.
bool XmlTracesForced();
void AppendChannelEntries(std::vector<std::string>& oEntries);
bool Deliver(const QexXmlTraceRecord& iRecord);
bool Deliver(const QexTraceLine& iLine);
bool DeliverAbend(const std::string& iText);
bool Deliver(const QexSysErrLogRecord& iRecord);

} // namespace QexTraceSinks
