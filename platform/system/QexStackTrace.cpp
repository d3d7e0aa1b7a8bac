#include <qex/QexStackTrace.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr int kMaxFrames = 128;

std::atomic<QexStackTrace::FrameSource> g_source{nullptr}; // read by any thread

// Cut to the bound without splitting a UTF-8 sequence.
QexUnicodeString Bounded(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(QexStackTrace::MaxFrameText)) {
        std::size_t n = QexStackTrace::MaxFrameText;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
        text = text.substr(0, n);
    }
    return text;
}

// "module(symbol+offset) [address]" becomes "demangled+offset (module)"; anything else stays as it is.
std::string FrameText(std::string_view raw) {
    const std::size_t open = raw.find('(');
    const std::size_t close = open == std::string_view::npos ? open : raw.find(')', open);
    if (close == std::string_view::npos)
        return std::string(raw);
    const std::string_view inside = raw.substr(open + 1, close - open - 1);
    const std::size_t plus = inside.rfind('+');
    const std::string symbol(inside.substr(0, plus));
    if (symbol.empty())
        return std::string(raw);
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && demangled ? std::string(demangled.get()) : symbol;
    if (plus != std::string_view::npos)
        text.append(inside.substr(plus));
    text.append(" (").append(raw.substr(0, open)).append(")");
    return text;
}

} // namespace

[[gnu::noinline]] QexStackTrace::QexStackTrace() {
    if (const FrameSource source = g_source.load(std::memory_order_acquire)) {
        std::vector<std::string> given;
        if (source(given)) {
            for (const std::string& frame : given)
                _frames.push_back(Bounded(frame));
            return;
        }
    }
    void* addresses[kMaxFrames];
    const int count = backtrace(addresses, kMaxFrames);
    const std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(addresses, count), std::free);
    if (!symbols)
        return;
    // Start at the caller: how many frames the capture itself adds depends on the build (a
    // sanitizer's interceptor adds one), so look for our own return address.
    int first = 0;
    while (first < count && addresses[first] != __builtin_return_address(0))
        ++first;
    if (first == count)
        first = 0;
    for (int i = first; i < count; ++i)
        _frames.push_back(Bounded(FrameText(symbols.get()[i])));
}

void QexStackTrace::Print() const {
    for (const QexUnicodeString& frame : _frames) {
        std::fwrite(frame.ConvertToChar(), 1, static_cast<std::size_t>(frame.GetLengthInByte()), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
}

void QexStackTrace::SetFrameSource(FrameSource source) {
    g_source.store(source, std::memory_order_release);
}
