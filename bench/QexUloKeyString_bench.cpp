// Interning names read from outside: 32,768 names chosen to share one value of the platform's 32-bit text
// hash, against as many ordinary names of the same length, in the same run. The pool indexes with a
// keyed hash, so the ratio counter ("vs_ordinary") stays near 1 however the names were chosen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <qex/QexTextHash.h>
#include <qex/QexUloKeyString.h>

namespace {

constexpr int kStages = 15; // 2^15 names

std::uint32_t Continue(std::uint32_t h, const std::string& block) {
    for (unsigned char c : block) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// A multi-collision: at each stage two blocks that lead from the same hash state to the same next state
// (found by a birthday search), so that any choice of one block per stage gives the same final hash.
std::vector<std::string> CollidingNames() {
    std::mt19937_64 random(42);
    std::vector<std::pair<std::string, std::string>> stages;
    std::uint32_t state = QexTextHash("");
    for (int s = 0; s < kStages; ++s) {
        std::unordered_map<std::uint32_t, std::string> seen;
        for (;;) {
            std::string block(6, 'a');
            for (char& c : block)
                c = static_cast<char>('a' + random() % 26);
            const std::uint32_t next = Continue(state, block);
            const auto [it, added] = seen.emplace(next, block);
            if (!added && it->second != block) {
                stages.emplace_back(it->second, block);
                state = next;
                break;
            }
        }
    }
    std::vector<std::string> names;
    for (std::uint32_t choice = 0; choice < (1u << kStages); ++choice) {
        std::string name;
        for (int s = 0; s < kStages; ++s)
            name += (choice >> s) & 1 ? stages[s].second : stages[s].first;
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> OrdinaryNames(std::size_t count, std::size_t length) {
    std::mt19937_64 random(7);
    std::vector<std::string> names(count, std::string(length, 'a'));
    for (std::string& name : names)
        for (char& c : name)
            c = static_cast<char>('a' + random() % 26);
    return names;
}

double InternSeconds(const std::vector<std::string>& names) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<QexUloKeyString> keys;
    keys.reserve(names.size());
    for (const std::string& name : names)
        keys.emplace_back(name);
    benchmark::DoNotOptimize(keys.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void InternCollidingNames(benchmark::State& state) {
    const std::vector<std::string> colliding = CollidingNames();
    const std::vector<std::string> ordinary = OrdinaryNames(colliding.size(), colliding[0].size());
    double collidingSeconds = 0, ordinarySeconds = 0;
    for (auto _ : state) {
        collidingSeconds += InternSeconds(colliding);
        ordinarySeconds += InternSeconds(ordinary);
    }
    state.counters["vs_ordinary"] = collidingSeconds / ordinarySeconds;
    state.counters["same_text_hash"] =
        QexTextHash(colliding.front()) == QexTextHash(colliding.back()) ? 1 : 0;
}
BENCHMARK(InternCollidingNames)->Unit(benchmark::kMillisecond);

} // namespace
