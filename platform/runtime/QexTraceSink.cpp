/*
 * Holds the process-wide list of trace sinks and passes each record on to it, beside two atomic
 * words that tell writers whether XML traces are forced or channels are silent without visiting
 * the list. Add and Remove keep those words in step with the list. Each asks the sink for its
 * settings itself, so answers that differ between the two calls would leave a count wrong.
 */
#include <qex/QexTraceSink.h>

#include <atomic>

#include <qex/QexSinkList.h>

namespace {

// Never freed: traces and logs may be written during static destruction.
QexSinkList<QexTraceSink>& Sinks() {
    static auto* sinks = new QexSinkList<QexTraceSink>;
    return *sinks;
}

// Bit 0: the channel setting was read and names no channel. The bits above count the registered sinks
// that name channels. Channels are silent exactly when the word is 1.
constexpr unsigned kSettingEmpty = 1;
// One sink's step, above the setting bit: an empty setting and two channel sinks give 1 + 2 * 2 =
// 5.
constexpr unsigned kOneChannelSink = 2;
std::atomic<unsigned> g_channelState{0};
std::atomic<int> g_xmlForcing{0};

} // namespace

namespace QexTraceSinks {

void Add(QexTraceSink* sink) {
    if (!Sinks().Add(sink))
        return;
    if (sink->ForcesXmlTraces())
        g_xmlForcing.fetch_add(1, std::memory_order_release);
    if (!sink->ChannelEntries().empty())
        g_channelState.fetch_add(kOneChannelSink, std::memory_order_release);
}

void Remove(QexTraceSink* sink) {
    if (!Sinks().Remove(sink))
        return;
    if (sink->ForcesXmlTraces())
        g_xmlForcing.fetch_sub(1, std::memory_order_release);
    if (!sink->ChannelEntries().empty())
        g_channelState.fetch_sub(kOneChannelSink, std::memory_order_release);
}

bool XmlTracesForced() {
    return g_xmlForcing.load(std::memory_order_acquire) > 0;
}

bool ChannelsSilent() {
    // The word 0 is not silent: the setting has not been noted as empty and may still name
    // channels.
    return g_channelState.load(std::memory_order_acquire) == kSettingEmpty;
}

void NoteChannelSettingEmpty() {
    // Setting the bit can be repeated; adding 1 twice would carry into the sink count.
    g_channelState.fetch_or(kSettingEmpty, std::memory_order_release);
}

void AppendChannelEntries(std::vector<std::string>& out) {
    if (g_channelState.load(std::memory_order_acquire) < kOneChannelSink)
        return;
    Sinks().Visit([&](const std::vector<QexTraceSink*>& sinks) {
        for (const QexTraceSink* s : sinks)
            out.insert(out.end(), s->ChannelEntries().begin(), s->ChannelEntries().end());
    });
}

bool Deliver(const QexXmlTraceRecord& record) {
    return Sinks().Deliver([&](QexTraceSink& s) { return s.OnXmlTrace(record); });
}

bool Deliver(const QexTraceLine& line) {
    return Sinks().Deliver([&](QexTraceSink& s) { return s.OnLine(line); });
}

bool DeliverAbend(const std::string& text) {
    return Sinks().Deliver([&](QexTraceSink& s) { return s.OnAbend(text); });
}

bool Deliver(const QexSysErrLogRecord& record) {
    return Sinks().Deliver([&](QexTraceSink& s) { return s.OnErrorLog(record); });
}

} // namespace QexTraceSinks
