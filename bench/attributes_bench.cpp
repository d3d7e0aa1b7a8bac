// Attributes on hot paths. "GetAttribute": a look-up by key string on a filled cache, the facade made and
// released, against a bare std::unordered_map<std::string, ...> find of the same names (counter "ratio":
// library time / baseline time). "Fill": filling a type's cache from the dictionary, ~300 attributes over
// eight masks and ~3,000, timed per attribute in the same run (counter "ratio": the large fill's time per
// attribute / the small one's; linear filling keeps it near 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMType.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicMgr.h>
#include <qex/QexDicTesting.h>
#include <qex/QexPLMAdapterTesting.h>

namespace {

// Both benchmarks install a generated dictionary with one wide class, build a type object directly
// on that dictionary class, and use AttributeCount to make the type fill its attribute cache.
// GetAttribute fills the cache once and then times look-ups in it. Fill empties the cache before
// every round and times the filling itself, at two sizes. Each install replaces the set-up of the
// one before, so a type object is made after its own install and released when its measurement
// ends.
constexpr int kBatch = 256;

std::string Name(int i) {
    return "A" + std::to_string(i);
}

// One business class (with "iscomposee" reachable) of n string attributes, each in the seven masks.
bool Install(int n) {
    nlohmann::ordered_json attributes = nlohmann::ordered_json::array();
    nlohmann::ordered_json uses = nlohmann::ordered_json::array();
    for (int i = 1; i <= n; ++i) {
        attributes.push_back({{"name", Name(i)}, {"primitiveType", 4}});
        // A mask refers to an attribute by name, so this name has to match the one declared just
        // above; order runs from 1 to n.
        uses.push_back({{"attribute", Name(i)}, {"order", i}, {"accessMode", 1}});
    }
    nlohmann::ordered_json masks = nlohmann::ordered_json::array();
    // Every mask lists all n attributes, so 300 attributes make 2,100 mask entries and 3,000 make
    // 21,000.
    for (const char* alias : {"DEFAULT", "WRITE", "READ", "QUERY", "EZQUERY", "CREATE", "TREE"})
        masks.push_back({{"alias", alias}, {"usingAttributes", uses}});
    const nlohmann::ordered_json classes = {
        {{"name", "Root"},
         {"abstract", true},
         {"attributes", {{{"name", "iscomposee"}, {"primitiveType", 1}}}}},
        {{"name", "Wide"}, {"parent", "Root"}, {"attributes", attributes}, {"masks", masks}}};
    const nlohmann::ordered_json d = {{"options", {{"classMaskMode", true}}},
                                      {"packages",
                                       {{{"name", "Bench"},
                                         {"modeler", "Bench"},
                                         {"usage", "Core"},
                                         {"level", "Top"},
                                         {"classes", classes}}}}};
    if (!QexDicTesting::InstallJson(d))
        return false;
    QexPLMAdapterTesting::Reset();
    QexPLMAdapterTesting::Connection provider;
    provider.repository = "PLM1";
    QexPLMAdapterTesting::AddProvider(provider);
    return static_cast<bool>(QexPLMComponentServices::GetMetaDataService());
}

// Goes from the dictionary manager to the generic class by name, then to its class interface, and
// wraps that in a new type object. The caller owns the result and must release it; any failed step
// gives null.
QexPLMType* WideType() {
    HQMIDicMgr_var mgr;
    HQMIDicGenericClass_var generic;
    if (FAILED(GetHQMIDicMgr(mgr.Out())) || FAILED(mgr->GetGenericClass("Wide", generic.Out(), 0)))
        return nullptr;
    void* found = nullptr;
    if (FAILED(generic->QueryInterface(IID_HQMIDicClass, &found)) || !found)
        return nullptr;
    HQMIDicClass_var dicClass;
    // QueryInterface has already added a reference for the caller, so Attach takes that one over
    // and the holder releases it on return.
    dicClass.Attach(static_cast<HQMIDicClass*>(found));
    return new QexPLMType(dicClass.Get(), nullptr, nullptr);
}

template <class Work> double Seconds(int count, Work work) {
    const auto from = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        work(i);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void GetAttribute(benchmark::State& state) {
    constexpr int kAttributes = 300;
    QexPLMType* type = Install(kAttributes) ? WideType() : nullptr;
    int count = 0;
    // Besides checking the set-up, this call fills the cache, so the first timed look-up does not
    // pay for the filling. It passes the same first argument, 64, as the look-ups below.
    if (!type || type->AttributeCount(64, &count) != S_OK) {
        state.SkipWithError("no dictionary");
        return;
    }
    std::vector<QexUloKeyString> keys;
    std::vector<std::string> names;
    std::unordered_map<std::string, QexPLMAttribute*> map;
    for (int i = 1; i <= kAttributes; ++i) {
        keys.emplace_back(Name(i).c_str());
        names.push_back(Name(i));
        // The baseline times only the find, so the mapped pointers are never followed and can stay
        // null.
        map.emplace(Name(i), nullptr);
    }
    double library = 0, baseline = 0;
    for (auto _ : state) {
        library += Seconds(kBatch, [&](int i) {
            QexPLMAttribute* attribute = nullptr;
            // A batch of 256 is shorter than the 300 keys, so the index does not wrap: each batch
            // asks for A1 to A256, while cache and map hold all 300.
            type->GetAttribute(64, keys[i % kAttributes], attribute);
            benchmark::DoNotOptimize(attribute);
            // Every look-up hands out a facade with a reference; releasing it inside the timed
            // part makes its whole life count.
            attribute->Release();
        });
        baseline += Seconds(kBatch, [&](int i) {
            auto found = map.find(names[i % kAttributes]);
            benchmark::DoNotOptimize(found);
        });
    }
    state.counters["ratio"] = baseline > 0 ? library / baseline : 0;
    state.SetItemsProcessed(state.iterations() * kBatch);
    type->Release();
}
BENCHMARK(GetAttribute);

// Seconds per attribute of one fill from an empty cache (the dictionary's masks already made).
double FillPerAttribute(int n, int rounds) {
    if (!Install(n))
        return 0;
    QexPLMType* type = WideType();
    int count = 0;
    // An untimed first fill, so that work the dictionary does only once is not charged to the
    // first round.
    type->AttributeCount(64, &count);
    double total = 0;
    for (int r = 0; r < rounds; ++r) {
        // Emptying the cache stays outside the timed call; without it the later rounds would find
        // the cache filled and measure almost nothing.
        type->RemoveAllAttrs(1);
        total += Seconds(1, [&](int) { type->AttributeCount(64, &count); });
    }
    type->Release();
    // Dividing by rounds and then by n gives the mean for one attribute: 8 rounds of 300 are
    // averaged over 2,400 attributes, 2 rounds of 3,000 over 6,000, which makes the two sizes
    // comparable.
    return total / rounds / n;
}

void Fill(benchmark::State& state) {
    double small = 0, large = 0;
    for (auto _ : state) {
        small += FillPerAttribute(300, 8);
        large += FillPerAttribute(3000, 2);
    }
    if (small <= 0) {
        state.SkipWithError("no dictionary");
        return;
    }
    state.counters["ratio"] = large / small;
    // The sum holds one mean per iteration, so it is divided by the iteration count before seconds
    // become microseconds; in the ratio above that count cancels out.
    state.counters["small_us_per_attribute"] = small / state.iterations() * 1e6;
}
// Every iteration installs both dictionaries again, so the count is fixed at three. The time
// reported for an iteration includes those installs; the counters do not.
BENCHMARK(Fill)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
