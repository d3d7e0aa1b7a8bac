// Asking whether a trace channel is active while nothing names any channel (no QEX_TRACE_CHANNELS, no
// trace sink), as the attribute look-ups do on every call, against a bare acquire load of an atomic,
// in the same run. The counter "vs_one_load" is the ratio of the two times per question: the answer
// costs about one load (the call included).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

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
    double traced = 0, loaded = 0;
    for (auto _ : state) {
        traced += Seconds([&] { return trace.IsActive(); });
        loaded += Seconds([&] {
            benchmark::ClobberMemory();
            return word.load(std::memory_order_acquire) != 1;
        });
    }
    state.counters["vs_one_load"] = loaded > 0 ? traced / loaded : 0;
    state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(InactiveChannel)->Unit(benchmark::kMillisecond);

} // namespace
