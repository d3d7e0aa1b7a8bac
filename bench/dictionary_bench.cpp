// The metadata dictionary against bare containers doing the same work in the same run: class look-up
// by name and a leaf's ancestor walk against std::unordered_map look-ups of the same names (target:
// within 2x), and loading a dictionary file against a bare ordered_json parse of the same bytes
// (target: within 3x). The dictionary is generated: chains of classes, each with attributes and a mask.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include <qex/HQMIDicMgr.h>
#include <qex/QexDicBuilder.h>
#include <qex/QexDicLoader.h>
#include <qex/QexDicTesting.h>

namespace {

using Clock = std::chrono::steady_clock;

// Must stay a multiple of 500, the package size in Generated, or the last classes would not be
// generated although the benchmarks ask for them. It is also a multiple of kDepth, so the chains
// are complete: 500 chains of 8.
constexpr int kClasses = 4000;
constexpr int kDepth = 8; // classes per inheritance chain
constexpr int kAttributes = 6;

std::string ClassName(int i) {
    return "GeneratedClass_" + std::to_string(i);
}

// Each chain's first class has no parent; class i derives from class i - 1 within its chain.
const QexDicBuilder& Generated() {
    // Built on the first call and kept for the whole run. The installed dictionary and the text
    // for the loading benchmark come from this same builder.
    static const QexDicBuilder builder = [] {
        QexDicBuilder b;
        // Eight packages of 500 classes. Since 500 is not a multiple of 8, some chains cross a
        // package border: class 500 in the second package has class 499 in the first as its
        // parent.
        for (int p = 0; p < kClasses / 500; ++p) {
            auto pkg = b.Package("GeneratedPackage_" + std::to_string(p)).Set("modeler", "Generated");
            for (int i = p * 500; i < (p + 1) * 500; ++i) {
                auto cls = pkg.Class(ClassName(i));
                if (i % kDepth != 0)
                    cls.Set("parent", ClassName(i - 1));
                auto mask = cls.Mask("DEFAULT");
                for (int a = 0; a < kAttributes; ++a) {
                    // The class number is part of the attribute name, so no two classes share an
                    // attribute name.
                    const std::string attr = "attr_" + std::to_string(i) + "_" + std::to_string(a);
                    cls.Attribute(attr, HQMDicPRIMITIVE_STRING);
                    mask.UsingAttribute(attr, a + 1, 1);
                }
            }
        }
        return b;
    }();
    return builder;
}

HQMIDicMgr_var Manager() {
    // Being a static, the installation runs once for the process, whichever benchmark comes first;
    // later calls only fetch the manager.
    static const bool installed = QexDicTesting::Install(Generated());
    HQMIDicMgr_var mgr;
    if (installed)
        GetHQMIDicMgr(mgr.Out());
    return mgr;
}

template <class Fn> double Seconds(Fn fn) {
    const auto start = Clock::now();
    fn();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void GetGenericClassByName(benchmark::State& state) {
    HQMIDicMgr_var mgr = Manager();
    std::vector<QexUnicodeString> names;
    std::vector<std::string> keys;
    std::unordered_map<std::string, int> baseline;
    // Takes every seventh class, 572 names. Seven shares no factor with the chain length of eight,
    // so the names fall on all depths of the chains.
    for (int i = 0; i < kClasses; i += 7) {
        // The names are prepared in the string type each side takes, which keeps conversions out
        // of the timed loops.
        names.emplace_back(ClassName(i));
        keys.push_back(ClassName(i));
    }
    // The map holds all 4000 classes, not just the ones looked up, so both sides search among the
    // same number of names.
    for (int i = 0; i < kClasses; ++i)
        baseline.emplace(ClassName(i), i);
    double dictionary = 0, bare = 0;
    for (auto _ : state) {
        dictionary += Seconds([&] {
            for (const QexUnicodeString& n : names) {
                HQMIDicGenericClass* c = nullptr;
                mgr->GetGenericClass(n, &c);
                benchmark::DoNotOptimize(c);
                // Gives back the reference received through the raw pointer. It is part of the
                // dictionary's measured time.
                c->Release();
            }
        });
        bare += Seconds([&] {
            for (const std::string& k : keys) {
                auto it = baseline.find(k);
                benchmark::DoNotOptimize(it);
            }
        });
    }
    state.counters["ratio"] = dictionary / bare;
    state.SetItemsProcessed(state.iterations() * static_cast<long>(names.size()));
}
BENCHMARK(GetGenericClassByName);

void AncestorWalkOfALeaf(benchmark::State& state) {
    HQMIDicMgr_var mgr = Manager();
    std::vector<HQMIDicGenericClass_var> leaves;
    std::vector<std::string> leafNames;
    std::unordered_map<std::string, std::string> parents;
    for (int i = 0; i < kClasses; ++i)
        if (i % kDepth != 0)
            parents.emplace(ClassName(i), ClassName(i - 1));
    // Starts at the last class of the first chain and takes every fifth chain: 7, 47, 87 and so
    // on, 100 leaves in all.
    for (int i = kDepth - 1; i < kClasses; i += kDepth * 5) {
        HQMIDicGenericClass_var leaf;
        mgr->GetGenericClass(QexUnicodeString(ClassName(i)), leaf.Out());
        leaves.push_back(leaf);
        leafNames.push_back(ClassName(i));
    }
    double dictionary = 0, bare = 0;
    for (auto _ : state) {
        dictionary += Seconds([&] {
            for (const HQMIDicGenericClass_var& leaf : leaves) {
                // Walks with a copy, so the stored leaf stays in place for the next iteration.
                HQMIDicGenericClass_var at = leaf;
                while (at) {
                    // Null before the call, because a null parent is what ends the walk after the
                    // chain's first class.
                    HQMIDicGenericClass* parent = nullptr;
                    at->GetParent(&parent);
                    at.Attach(parent);
                }
            }
        });
        bare += Seconds([&] {
            for (const std::string& leaf : leafNames) {
                const std::string* at = &leaf;
                // The first class of a chain has no entry in the map, so its failed look-up ends
                // the walk. From class 7 that makes seven hits and one miss, matching the eight
                // GetParent calls of the other side. The pointer refers to strings inside the map,
                // which is not changed meanwhile.
                for (auto it = parents.find(*at); it != parents.end(); it = parents.find(*at))
                    at = &it->second;
                benchmark::DoNotOptimize(at);
            }
        });
    }
    state.counters["ratio"] = dictionary / bare;
    // A walk visits kDepth classes, so an iteration counts 100 * 8 = 800 items.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(leaves.size()) * kDepth);
}
BENCHMARK(AncestorWalkOfALeaf);

void LoadDictionaryFile(benchmark::State& state) {
    // The text is produced before the loop, so generating it is not measured.
    const std::string text = Generated().Text();
    double dictionary = 0, bare = 0;
    for (auto _ : state) {
        dictionary += Seconds([&] {
            std::string message;
            // The store is destroyed inside the timed function, as the parsed document is below,
            // so both times include freeing the result.
            auto store = QexDicLoader::LoadText(text, "generated", message);
            benchmark::DoNotOptimize(store);
        });
        bare += Seconds([&] {
            auto doc = nlohmann::ordered_json::parse(text);
            benchmark::DoNotOptimize(doc);
        });
    }
    state.counters["ratio"] = dictionary / bare;
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(LoadDictionaryFile)->Unit(benchmark::kMillisecond);

} // namespace
