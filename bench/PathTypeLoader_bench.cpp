// The global path types of one owner type: served from the process-wide scan kept under the
// providers' key, against the first load under a new key (the whole dictionary scanned), on a
// generated dictionary of a few hundred path types. Counter "ratio": served time / first-load time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMPathTypeHLoader.h>
#include <havrel/QexPLMType.h>
#include <qex/HQMIDicMgr.h>
#include <qex/QexDicTesting.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexPLMTypeH.h>

namespace {

// A generated dictionary spreads its path types evenly over a set of owner classes, and one
// owner's path types are then loaded again and again through the loader. The key text passed to
// the loader decides which case is timed: a new key for each call in the first batch, one constant
// key in the second. Manager, owner type and result map are shared by both batches, so the key is
// the only argument that differs between them.
constexpr int kPathTypes = 300;
constexpr int kOwners = 30;
constexpr int kBatch = 16;

std::string Owner(int i) {
    // The wrap gives each of the 30 owners 10 of the 300 path types: Owner3 gets PT3, PT33 and so
    // on up to PT273.
    return "Owner" + std::to_string(i % kOwners);
}

bool InstallPathTypes() {
    nlohmann::ordered_json classes = nlohmann::ordered_json::array();
    for (int i = 0; i < kOwners; ++i)
        classes.push_back({{"name", Owner(i)}});
    nlohmann::ordered_json pathTypes = nlohmann::ordered_json::array();
    for (int i = 0; i < kPathTypes; ++i) {
        const std::string n = std::to_string(i);
        pathTypes.push_back({{"name", "PT" + n},
                             {"semanticRelation", {"Type" + n, "Role" + n, "Sem" + n}},
                             {"properties", {{"OwnerTypes", Owner(i)}}},
                             {"attributes", {{{"name", "a" + n}, {"primitiveType", 4}}}}});
    }
    const nlohmann::ordered_json d = {
        {"packages",
         {{{"name", "Paths"}, {"modeler", "Paths"}, {"classes", classes}, {"pathTypes", pathTypes}}}}};
    if (!QexDicTesting::InstallJson(d))
        return false;
    // The reset comes before the provider is added, and the metadata service is asked for last,
    // once dictionary and provider are both in place.
    QexPLMAdapterTesting::Reset();
    QexPLMAdapterTesting::Connection plm1;
    plm1.repository = "PLM1";
    QexPLMAdapterTesting::AddProvider(plm1);
    return static_cast<bool>(QexPLMComponentServices::GetMetaDataService());
}

template <class Work> double Seconds(Work work) {
    const auto from = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i)
        work(i);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void GlobalPathTypesServedAgainstFirstLoad(benchmark::State& state) {
    HQMIDicMgr_var manager;
    if (!InstallPathTypes() || FAILED(GetHQMIDicMgr(manager.Out())) || !manager) {
        state.SkipWithError("no dictionary");
        return;
    }
    // The returned type carries a reference that is held over all iterations and released after
    // the loop.
    QexPLMType* owner = QexPLMTypeH(QexPLMTypeId(QexPLMTypeId_ClassifClass, Owner(3))).GivePLMType();
    if (!owner) {
        state.SkipWithError("no owner type");
        return;
    }
    const QexUnicodeString served("PLM1|served");
    int fresh = 0;
    double cached = 0, first = 0;
    for (auto _ : state) {
        QexPLMPathTypeHMap map;
        first += Seconds([&](int) {
            // The counter is raised before use and runs on across iterations: the first iteration
            // asks for fresh1 to fresh16, the second for fresh17 to fresh32. Making the key text
            // falls inside the timed part.
            const QexUnicodeString key("PLM1|fresh" + std::to_string(++fresh));
            benchmark::DoNotOptimize(QexPLMPathTypeHLoader::GetGlobalPathTypeH(manager, owner, 0, key, map));
        });
        // An untimed call under the constant key. Without it the first of the 16 timed calls in
        // the first iteration would pay for the scan and be counted as served.
        QexPLMPathTypeHLoader::GetGlobalPathTypeH(manager, owner, 0, served, map);
        cached += Seconds([&](int) {
            benchmark::DoNotOptimize(
                QexPLMPathTypeHLoader::GetGlobalPathTypeH(manager, owner, 0, served, map));
        });
    }
    state.counters["ratio"] = first > 0 ? cached / first : 0;
    state.SetItemsProcessed(state.iterations() * kBatch);
    owner->Release();
}
BENCHMARK(GlobalPathTypesServedAgainstFirstLoad);

} // namespace
