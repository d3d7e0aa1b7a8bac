// A doublette served by the type services' cache, against a bare std::unordered_map look-up of the same
// text plus one AddRef/Release. Counter "ratio": library time / baseline time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMPrivateTypeServices.h>
#include <havrel/QexPLMType.h>
#include <qex/QexDicTesting.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexUloKeyString.h>

namespace {

// Each run installs a generated dictionary of one package, resolves every class once through the
// type services, and then times batches of repeated look-ups. The set-up pass fills three parallel
// collections by the same index: the key strings for the library side, and the texts and the map
// for the bare side. The map also owns one reference per type, so the pointers used by the bare
// loop stay valid until those references are given back at the end.
constexpr int kTypes = 64;
constexpr int kBatch = 1024;

std::string Name(int i) {
    return "D" + std::to_string(i);
}

bool InstallTypes() {
    nlohmann::ordered_json classes = nlohmann::ordered_json::array();
    for (int i = 0; i < kTypes; ++i)
        classes.push_back({{"name", Name(i)}});
    const nlohmann::ordered_json d = {{"packages",
                                       {{{"name", "Bench"},
                                         {"modeler", "Bench"},
                                         {"usage", "Core"},
                                         {"level", "Top"},
                                         {"classes", classes}}}}};
    if (!QexDicTesting::InstallJson(d))
        return false;
    QexPLMAdapterTesting::Reset();
    return static_cast<bool>(QexPLMComponentServices::GetMetaDataService());
}

template <class Work> double Seconds(Work work) {
    const auto from = std::chrono::steady_clock::now();
    // The index wraps, so 1024 calls over 64 types visit each type 16 times in a batch; call 64 is
    // back at type 0.
    for (int i = 0; i < kBatch; ++i)
        work(i % kTypes);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_DoubletteFromCache(benchmark::State& state) {
    if (!InstallTypes()) {
        state.SkipWithError("dictionary not installed");
        return;
    }
    // The benchmark library may call this function several times while it settles the iteration
    // count, and each call installs the dictionary again, so the flush has to come before the
    // first look-up.
    QexPLMPrivateTypeServices::FlushHashTable();
    std::vector<QexUloKeyString> keys;
    std::unordered_map<std::string, QexPLMType*> baseline;
    for (int i = 0; i < kTypes; ++i) {
        keys.emplace_back("Class/" + Name(i));
        QexPLMType* type = nullptr;
        if (QexPLMPrivateTypeServices::GetPLMTypeFromDoublette(keys.back(), &type) != S_OK || !type) {
            state.SkipWithError("doublette not resolved");
            return;
        }
        baseline.emplace("Class/" + Name(i), type); // keeps the reference for the run
    }
    // Built ahead of the loop so that joining the strings is not timed as part of the bare
    // look-up.
    std::vector<std::string> texts;
    for (int i = 0; i < kTypes; ++i)
        texts.push_back("Class/" + Name(i));
    double library = 0;
    double bare = 0;
    for (auto _ : state) {
        library += Seconds([&](int i) {
            QexPLMType* type = nullptr;
            QexPLMPrivateTypeServices::GetPLMTypeFromDoublette(keys[static_cast<std::size_t>(i)], &type);
            benchmark::DoNotOptimize(type);
            // Each look-up hands out a reference; giving it back here keeps the count level
            // however many iterations run.
            type->Release();
        });
        bare += Seconds([&](int i) {
            QexPLMType* type = baseline.find(texts[static_cast<std::size_t>(i)])->second;
            type->AddRef();
            benchmark::DoNotOptimize(type);
            type->Release();
        });
    }
    // Both sums cover the same number of batches, so they divide directly without the iteration
    // count.
    state.counters["ratio"] = bare > 0 ? library / bare : 0;
    state.SetItemsProcessed(state.iterations() * kBatch);
    // Gives back the references taken in the set-up pass, before the final flush.
    for (auto& entry : baseline)
        entry.second->Release();
    QexPLMPrivateTypeServices::FlushHashTable();
}
BENCHMARK(BM_DoubletteFromCache);

} // namespace
