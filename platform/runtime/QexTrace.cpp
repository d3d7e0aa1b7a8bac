#include <qex/QexTrace.h>

#include <qex/QexEnv.h>
#include <qex/QexTraceSink.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::optional<int> ParseLevel(std::string_view text) {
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
        if (out->empty())
            QexTraceSinks::NoteChannelSettingEmpty();
        return out;
    }();
    return *entries;
}

} // namespace

QexTrace::QexTrace(const char* name, const char* description, const char* output, int bufferSize, int level)
    : _name(name ? name : ""), _description(description ? description : ""), _output(output ? output : ""),
      _bufferSize(bufferSize), _level(level) {}

bool QexTrace::ConfiguredLevel(int& level) const {
    // Asked on hot paths: while nothing names any channel, one load answers.
    if (QexTraceSinks::ChannelsSilent())
        return false;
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
    return ConfiguredLevel(level);
}

bool QexTrace::IsActive(int level) const {
    int configured = 0;
    return ConfiguredLevel(configured) && level <= configured;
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
    if (!format || !IsActive(0))
        return;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    Write(text.c_str(), 0);
}
