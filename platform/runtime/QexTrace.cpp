/*
 * Decides whether a trace channel is on and passes trace lines, XML traces, error records and
 * abend texts to the registered sinks. A channel is on when an entry names it, as "name" or
 * "name:level", in QEX_TRACE_CHANNELS or in a sink's own list. Write and Printf ask IsActive
 * before doing any work, and Write turns to standard error when no sink answers true.
 * QexTraceSinks::Add and Remove keep two atomic counts beside the list, so that common questions
 * need no lock.
 */
#include <qex/QexTrace.h>

#include <qex/QexEnv.h>
#include <qex/QexSinkList.h>
#include <qex/QexTraceSink.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The trace sinks live here, beside the channels, so that the question "is a channel active" reads
// their count and the channel setting's state in one word, without a call. Never freed: traces and
// logs may be written during static destruction.
QexSinkList<QexTraceSink>& Sinks() {
    static auto* sinks = new QexSinkList<QexTraceSink>;
    return *sinks;
}

// Bit 0: the channel setting was read and names no channel. The bits above count the registered sinks
// that name channels. Channels are silent exactly when the word is 1.
constexpr unsigned kSettingEmpty = 1;
constexpr unsigned kOneChannelSink = 2;
// Starts at 0, which is not silent, so the first question goes on to EnvironmentEntries, and that
// sets bit 0 if there are no entries. From 1, adding a sink that names channels gives 3, and
// removing it gives 1 again.
std::atomic<unsigned> g_channelState{0};
std::atomic<int> g_xmlForcing{0};

// Asked on hot paths (attribute look-ups): while nothing names any channel, one load answers.
bool ChannelsSilent() {
    return g_channelState.load(std::memory_order_acquire) == kSettingEmpty;
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::optional<int> ParseLevel(std::string_view text) {
    // Nine digits at most keep the value within int. Empty text, "-1" or "3x" gives no level, and
    // Apply then uses the channel's own.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

struct Entry {
    std::string_view name;
    std::optional<int> level;
};

Entry ParseEntry(std::string_view entry) {
    entry = Trim(entry);
    // The last colon splits the entry, so a name may contain colons: "A:B:3" is channel "A:B" at
    // level 3.
    const auto colon = entry.rfind(':');
    if (colon == std::string_view::npos)
        return {entry, std::nullopt};
    return {Trim(entry.substr(0, colon)), ParseLevel(Trim(entry.substr(colon + 1)))};
}

// Folds one entry into the configured level of the channel called name.
void Apply(const Entry& e, std::string_view name, int ownLevel, std::optional<int>& level) {
    if (e.name.empty() || e.name != name)
        return;
    const int l = e.level.value_or(ownLevel);
    // The highest level wins whatever the order: "X:2,X:5" gives 5 for channel X.
    level = level ? std::max(*level, l) : l;
}

// The entries of QEX_TRACE_CHANNELS, read and split once per process. Never freed.
const std::vector<std::string>& EnvironmentEntries() {
    static const std::vector<std::string>* entries = [] {
        auto* out = new std::vector<std::string>;
        if (const char* list = QexGetEnv("QEX_TRACE_CHANNELS")) {
            std::string_view rest(list);
            while (!rest.empty()) {
                const auto comma = rest.find(',');
                out->emplace_back(rest.substr(0, comma));
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            }
        }
        // Sinks may already be counted in the upper bits, so the bit is or-ed in rather than the
        // word stored. A setting of just "," gives one empty entry, which matches no channel but
        // leaves the bit clear.
        if (out->empty())
            g_channelState.fetch_or(kSettingEmpty, std::memory_order_release);
        return out;
    }();
    return *entries;
}

} // namespace

namespace QexTraceSinks {

void Add(QexTraceSink* sink) {
    // Counted only once the list has taken the sink, so a null or repeated one does not raise the
    // counts.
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
    // The sink is still called after it has left the list, so it must outlive this call. Its two
    // answers must be the same as they were in Add, or the counts no longer match the list.
    if (sink->ForcesXmlTraces())
        g_xmlForcing.fetch_sub(1, std::memory_order_release);
    if (!sink->ChannelEntries().empty())
        g_channelState.fetch_sub(kOneChannelSink, std::memory_order_release);
}

bool XmlTracesForced() {
    return g_xmlForcing.load(std::memory_order_acquire) > 0;
}

void AppendChannelEntries(std::vector<std::string>& out) {
    // Below 2 no registered sink names a channel, whatever bit 0 says, so the list's lock is not
    // needed.
    if (g_channelState.load(std::memory_order_acquire) < kOneChannelSink)
        return;
    Sinks().Visit([&](const std::vector<QexTraceSink*>& sinks) {
        // The entries are copied, because a sink may be removed once the lock is released.
        for (const QexTraceSink* s : sinks)
            out.insert(out.end(), s->ChannelEntries().begin(), s->ChannelEntries().end());
    });
}

bool Deliver(const QexXmlTraceRecord& record) {
    return Sinks().Deliver([&](QexTraceSink& s) { return s.OnXmlTrace(record); });
}

bool Deliver(const QexTraceLine& line) {
    // A sink that answers true does not stop the line from reaching the sinks after it; the answer
    // only keeps Write off standard error.
    return Sinks().Deliver([&](QexTraceSink& s) { return s.OnLine(line); });
}

bool DeliverAbend(const std::string& text) {
    return Sinks().Deliver([&](QexTraceSink& s) { return s.OnAbend(text); });
}

bool Deliver(const QexSysErrLogRecord& record) {
    return Sinks().Deliver([&](QexTraceSink& s) { return s.OnErrorLog(record); });
}

} // namespace QexTraceSinks

QexTrace::QexTrace(const char* name, const char* description, const char* output, int bufferSize, int level)
    : _name(name ? name : ""), _description(description ? description : ""), _output(output ? output : ""),
      _bufferSize(bufferSize), _level(level) {}

// Folds the entries of the environment and of the sinks into one value, so neither source takes
// precedence over the other. With no matching entry, level keeps its old value.
bool QexTrace::ConfiguredLevel(int& level) const {
    std::optional<int> configured;
    for (const std::string& e : EnvironmentEntries())
        Apply(ParseEntry(e), _name, _level, configured);
    std::vector<std::string> fromSinks;
    QexTraceSinks::AppendChannelEntries(fromSinks);
    for (const std::string& e : fromSinks)
        Apply(ParseEntry(e), _name, _level, configured);
    if (!configured)
        return false;
    level = *configured;
    return true;
}

bool QexTrace::IsActive() const {
    int level = 0;
    // The single load comes first; parsing entries, copying strings and locking the list follow
    // only when a channel may be named.
    return !ChannelsSilent() && ConfiguredLevel(level);
}

bool QexTrace::IsActive(int level) const {
    int configured = 0;
    // The configured level is the highest one let through: at 3, levels up to 3 are written and 4
    // is not.
    return !ChannelsSilent() && ConfiguredLevel(configured) && level <= configured;
}

void QexTrace::Write(const char* text, int level) const {
    if (!IsActive(level))
        return;
    QexTraceLine line{_name, text ? text : "", level};
    if (QexTraceSinks::Deliver(line))
        return;
    std::string out = "[" + _name + "] " + line.text + "\n";
    std::fputs(out.c_str(), stderr);
}

void QexTrace::Printf(const char* format, ...) const {
    // Level 0 is tested before formatting, so a silent channel does not pay for it.
    if (!format || !IsActive(0))
        return;
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    // A formatting error gives a negative size; the text then stays empty and an empty line is
    // still written.
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        // The extra byte is for the terminating null, which falls on the string's own terminator.
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    Write(text.c_str(), 0);
}
