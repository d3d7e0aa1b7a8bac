#include <qex/QexStackTrace.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <link.h>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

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

// Frame texts by return address, so that a stack seen before costs no symbol look-up. A text stays
// right while the modules loaded stay the same: the cache is emptied when one is loaded or unloaded.
// Guarded by its mutex; never freed, as the injected frames.
struct FrameCache {
    static constexpr std::size_t kMaxEntries = 8192;
    std::mutex mutex;
    std::unordered_map<void*, QexUnicodeString> texts;
    unsigned long long adds = 0, subs = 0;
};

FrameCache& TheFrameCache() {
    static FrameCache* cache = new FrameCache;
    return *cache;
}

// The loader's counts of modules loaded and unloaded so far.
std::pair<unsigned long long, unsigned long long> ModuleGeneration() {
    std::pair<unsigned long long, unsigned long long> generation{0, 0};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t size, void* data) {
            if (size >= offsetof(dl_phdr_info, dlpi_subs) + sizeof(info->dlpi_subs))
                *static_cast<std::pair<unsigned long long, unsigned long long>*>(data) = {info->dlpi_adds,
                                                                                          info->dlpi_subs};
            return 1; // the counts are the same in every entry
        },
        &generation);
    return generation;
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
    // Start at the caller: how many frames the capture itself adds depends on the build (a
    // sanitizer's interceptor adds one), so look for our own return address.
    int first = 0;
    while (first < count && addresses[first] != __builtin_return_address(0))
        ++first;
    if (first == count)
        first = 0;

    FrameCache& cache = TheFrameCache();
    const auto generation = ModuleGeneration();
    std::vector<QexUnicodeString> texts(static_cast<std::size_t>(count - first));
    std::vector<void*> missing;
    std::vector<std::size_t> missingAt;
    {
        const std::lock_guard<std::mutex> lock(cache.mutex);
        if (generation != std::pair(cache.adds, cache.subs) || cache.texts.size() > FrameCache::kMaxEntries) {
            cache.texts.clear();
            std::tie(cache.adds, cache.subs) = generation;
        }
        for (int i = first; i < count; ++i) {
            const auto cached = cache.texts.find(addresses[i]);
            if (cached != cache.texts.end()) {
                texts[static_cast<std::size_t>(i - first)] = cached->second;
            } else {
                missing.push_back(addresses[i]);
                missingAt.push_back(static_cast<std::size_t>(i - first));
            }
        }
    }
    if (!missing.empty()) {
        const std::unique_ptr<char*, void (*)(void*)> symbols(
            backtrace_symbols(missing.data(), static_cast<int>(missing.size())), std::free);
        if (!symbols)
            return;
        for (std::size_t i = 0; i < missing.size(); ++i)
            texts[missingAt[i]] = Bounded(FrameText(symbols.get()[i]));
        const std::lock_guard<std::mutex> lock(cache.mutex);
        if (generation == std::pair(cache.adds, cache.subs))
            for (std::size_t i = 0; i < missing.size(); ++i)
                cache.texts.emplace(missing[i], texts[missingAt[i]]);
    }
    _frames = std::move(texts);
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
