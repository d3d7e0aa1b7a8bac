// Asking whether a trace channel is active while nothing names any channel (no QEX_TRACE_CHANNELS, no
// trace sink), as the attribute look-ups do on every call, in the same run as two baselines: a bare
// acquire load of an atomic, inlined (counter "vs_one_load": what the call into the library adds), and
// the per-question work of a registry that locks and gathers its entries (counter "vs_locked_gather").
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include <qex/QexTrace.h>

namespace {

constexpr int kQuestions = 1 << 20;

template <class Ask> double Seconds(Ask ask) {
    const auto start = std::chrono::steady_clock::now();
    int active = 0;
    for (int i = 0; i < kQuestions; ++i)
        active += ask() ? 1 : 0;
    benchmark::DoNotOptimize(active);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void InactiveChannel(benchmark::State& state) {
    const QexTrace trace("HavrelBenchChannel", "never named");
    std::atomic<unsigned> word{1};
    std::mutex registryMutex;
    const std::vector<std::string> registryEntries;
    double traced = 0, loaded = 0, gathered = 0;
    for (auto _ : state) {
        traced += Seconds([&] { return trace.IsActive(); });
        loaded += Seconds([&] {
            benchmark::ClobberMemory();
            return word.load(std::memory_order_acquire) != 1;
        });
        gathered += Seconds([&] {
            std::vector<std::string> entries;
            {
                std::lock_guard lock(registryMutex);
                entries.insert(entries.end(), registryEntries.begin(), registryEntries.end());
            }
            benchmark::DoNotOptimize(entries.data());
            return !entries.empty();
        });
    }
    state.counters["vs_one_load"] = loaded > 0 ? traced / loaded : 0;
    state.counters["vs_locked_gather"] = gathered > 0 ? traced / gathered : 0;
}
BENCHMARK(InactiveChannel)->Unit(benchmark::kMillisecond);

} // namespace
