// Loading JSON text: the object and the any-value readers against a bare simdjson DOM parse of the same
// text, in the same run. The ratio counter ("vs_simdjson") shows how far each is from the parse alone; it
// stays flat as the member count grows when loading is linear.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <simdjson.h>

#include <qex/QexUloAny.h>
#include <qex/QexUloJson.h>
#include <qex/QexUloJsonObject.h>

namespace {

std::string ObjectText(int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i)
        text += (i ? ",\"member_" : "\"member_") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

// Seconds of one bare parse of the text, the baseline of the ratio.
double BaselineSeconds(const std::string& text) {
    simdjson::dom::parser parser;
    const auto start = std::chrono::steady_clock::now();
    constexpr int kRounds = 5;
    for (int i = 0; i < kRounds; ++i) {
        simdjson::dom::element document;
        if (parser.parse(text).get(document) == simdjson::SUCCESS)
            benchmark::DoNotOptimize(document);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

template <class Load> void Measure(benchmark::State& state, Load load) {
    const std::string text = ObjectText(static_cast<int>(state.range(0)));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        load(text);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perLoad = seconds / static_cast<double>(state.iterations());
    state.counters["vs_simdjson"] = perLoad / BaselineSeconds(text);
}

void ObjectLoadFromString(benchmark::State& state) {
    Measure(state, [](const std::string& text) {
        QexUloJsonObject object;
        benchmark::DoNotOptimize(object.LoadFromString(text));
    });
}
BENCHMARK(ObjectLoadFromString)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

void ParseLargeJsonString(benchmark::State& state) {
    Measure(state, [](const std::string& text) {
        QexUloAny value;
        benchmark::DoNotOptimize(QexUloJson::ParseLargeJsonString(text, value));
    });
}
BENCHMARK(ParseLargeJsonString)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

} // namespace
