// Types built, resolved and released on several threads at once: construction count, trace sequence,
// tracker reports, reference counts and the metadata service's registry stay exact.
#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TypeFixture.h"

#include <qex/QexTraceCapture.h>
#include <qex/QexUloMlkTracker.h>

namespace {

using QexPLMTypeThreadsTest = TypeFixture;

constexpr int kThreads = 8;
constexpr int kRounds = 200;

TEST_F(QexPLMTypeThreadsTest, BuildResolveAndRelease) {
    // The registry is built by whichever thread resolves first.
    QexPLMAdapterTesting::Reset();
    QexTraceCapture capture(false, {"QexPLMTypeCount"});
    QexUloMlkCounters before;
    QexUloMlkTracker::GetCounters("QexPLMType", before);

    const char* names[] = {"SampleProduct", "SampleRelation", "SampleExtension", "PLMCoreInstance"};
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    std::vector<int> resolved(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            const QexString name("Threaded" + std::to_string(t));
            for (int i = 0; i < kRounds; ++i) {
                QexPLMType* built = new QexPLMType(&name, nullptr, nullptr, nullptr, 1);
                QexPLMType* type =
                    QexPLMTypeH(QexPLMTypeId(QexPLMTypeId_ClassifAny, names[i % 4])).GivePLMType();
                if (type) {
                    ++resolved[t];
                    type->AddRef();
                    type->Release();
                    type->Release();
                }
                built->AddRef();
                built->Release();
                built->Release();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(resolved[t], kRounds) << t;
    // Every resolved type is back to the registry's own reference.
    for (const char* name : names) {
        QexPLMType* type = Type(name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->GetRefCount(), 2u) << name; // the registry's and the test's
    }

    QexUloMlkCounters after;
    ASSERT_TRUE(QexUloMlkTracker::GetCounters("QexPLMType", after));
    // The built types, plus the registry's own, built once.
    const std::uint64_t built = after.constructions - before.constructions;
    const std::uint64_t registry = built - kThreads * kRounds;
    EXPECT_EQ(after.destructions - before.destructions, static_cast<std::uint64_t>(kThreads * kRounds));
    EXPECT_EQ(after.live, before.live + registry);

    // One trace line per construction, each with its own number of one unbroken sequence.
    std::set<unsigned long> numbers;
    for (const QexTraceLine& line : capture.Lines())
        if (line.channel == "QexPLMTypeCount")
            numbers.insert(std::stoul(line.text.substr(std::string("QexPLMType nb: ").size())));
    ASSERT_EQ(numbers.size(), built);
    EXPECT_EQ(*numbers.rbegin() - *numbers.begin() + 1, built);
}

} // namespace
