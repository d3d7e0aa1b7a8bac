// Types on hot paths: a type handle resolved to its type, and a leaf type's ancestor walk, each
// against the same work over a bare std::unordered_map. Counter "ratio": library time / baseline time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMType.h>
#include <qex/QexDicTesting.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexPLMTypeH.h>

namespace {

constexpr int kDepth = 12;
constexpr int kBatch = 256;

std::string Name(int i) {
    return "C" + std::to_string(i);
}

// A chain C1 <- ... <- C12 of business classes.
bool InstallChain() {
    nlohmann::ordered_json classes = nlohmann::ordered_json::array();
    for (int i = 1; i <= kDepth; ++i) {
        nlohmann::ordered_json c = {{"name", Name(i)}};
        if (i > 1)
            c["parent"] = Name(i - 1);
        classes.push_back(c);
    }
    const nlohmann::ordered_json d = {{"packages",
                                       {{{"name", "Chain"},
                                         {"modeler", "Chain"},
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
    for (int i = 0; i < kBatch; ++i)
        work(i);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void Report(benchmark::State& state, double library, double baseline) {
    state.counters["ratio"] = baseline > 0 ? library / baseline : 0;
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// The library hands out the type with one reference; the baseline finds the object by name and takes
// and gives back a reference too.
void HandleResolution(benchmark::State& state) {
    if (!InstallChain()) {
        state.SkipWithError("no dictionary");
        return;
    }
    std::vector<QexPLMTypeH> handles;
    std::vector<std::string> names;
    std::unordered_map<std::string, QexPLMType*> map;
    for (int i = 1; i <= kDepth; ++i) {
        handles.emplace_back(QexPLMTypeId(QexPLMTypeId_ClassifClass, Name(i)));
        names.push_back(Name(i));
        map.emplace(Name(i), handles.back().GivePLMType());
    }
    double library = 0, baseline = 0;
    for (auto _ : state) {
        library += Seconds([&](int i) {
            QexPLMType* type = handles[i % kDepth].GivePLMType();
            benchmark::DoNotOptimize(type);
            type->Release();
        });
        baseline += Seconds([&](int i) {
            QexPLMType* type = map.find(names[i % kDepth])->second;
            type->AddRef();
            benchmark::DoNotOptimize(type);
            type->Release();
        });
    }
    Report(state, library, baseline);
    for (auto& [name, type] : map)
        type->Release();
}
BENCHMARK(HandleResolution);

// The leaf's walk up to its root: through its ancestor table (InheritsFrom), through a handle
// (IsKindOf), against the same walk over a map of parents.
void AncestorWalk(benchmark::State& state) {
    if (!InstallChain()) {
        state.SkipWithError("no dictionary");
        return;
    }
    QexPLMType* leaf = QexPLMTypeH(QexPLMTypeId(QexPLMTypeId_ClassifClass, Name(kDepth))).GivePLMType();
    QexPLMType* root = QexPLMTypeH(QexPLMTypeId(QexPLMTypeId_ClassifClass, Name(1))).GivePLMType();
    const QexPLMTypeH rootHandle(root);
    std::unordered_map<std::string, std::string> parents;
    for (int i = 2; i <= kDepth; ++i)
        parents.emplace(Name(i), Name(i - 1));
    const std::string leafName = Name(kDepth), rootName = Name(1);
    leaf->InheritsFrom(root); // the table is built once
    double inherits = 0, kind = 0, baseline = 0;
    for (auto _ : state) {
        inherits += Seconds([&](int) { benchmark::DoNotOptimize(leaf->InheritsFrom(root)); });
        kind += Seconds([&](int) { benchmark::DoNotOptimize(leaf->IsKindOf(rootHandle)); });
        baseline += Seconds([&](int) {
            const std::string* current = &leafName;
            bool found = false;
            while (!found) {
                if (*current == rootName) {
                    found = true;
                    break;
                }
                const auto parent = parents.find(*current);
                if (parent == parents.end())
                    break;
                current = &parent->second;
            }
            benchmark::DoNotOptimize(found);
        });
    }
    Report(state, inherits, baseline);
    state.counters["ratio_kindof"] = baseline > 0 ? kind / baseline : 0;
    leaf->Release();
    root->Release();
}
BENCHMARK(AncestorWalk);

} // namespace
