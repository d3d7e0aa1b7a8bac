/*
 * Puts the attribute cache of one type under load from several threads. The first test lets them
 * all ask for the same attribute at once and counts the dictionary reads; the second has readers
 * check complete answers while a writer keeps emptying and refilling the cache. A latch starts the
 * threads together, and atomics carry their findings to the main thread, which checks them after
 * the joins.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include <qex/QexCheckCapture.h>

#include "AttributeDictionaryFixture.h"

namespace {

class AttributeCacheThreads : public AttributeDictionaryFixture {};

constexpr int kThreads = 8;

TEST_F(AttributeCacheThreads, ManyFirstQuestionsFillTheCacheOnce) {
    QexPLMType* part = Type("AttrPart");
    // Reset after the type was obtained, so only the reads caused by the threads are counted.
    QexDicTesting::ResetCounts();
    std::latch start(kThreads);
    std::atomic<int> found{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            QexPLMAttribute* attribute = nullptr;
            if (part->GetAttribute(64, QexUloKeyString("A_string"), attribute) == S_OK) {
                found.fetch_add(1);
                // Each successful thread received its own reference and gives it back.
                attribute->Release();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(found.load(), kThreads);
    EXPECT_EQ(QexDicTesting::CallCount("AttrPart", "ListMasks"), 1u);
    EXPECT_EQ(QexDicTesting::CallCount("CreateUsingAttributeMask"), 1u);
}

TEST_F(AttributeCacheThreads, ReadersSeeWholeStatesWhileTheCacheIsInvalidatedRemovedAndRebuilt) {
    QexPLMType* part = Type("AttrPart");
    int expected = 0;
    // Taken before any thread starts; this complete count is what readers compare with.
    ASSERT_EQ(part->AttributeCount(64, &expected), S_OK);
    QexCheckCapture checks;
    std::atomic<bool> done{false};
    std::atomic<int> partial{0};
    std::atomic<int> answers{0};
    // One more for the writer. The number must equal the threads that arrive, or they would all
    // wait forever.
    std::latch start(kThreads + 1);
    std::vector<std::thread> readers;
    for (int t = 0; t < kThreads; ++t)
        readers.emplace_back([&] {
            start.arrive_and_wait();
            while (!done.load()) {
                int count = -1;
                if (part->AttributeCount(64, &count) != S_OK || count != expected)
                    partial.fetch_add(1);
                QexUloList<QexPLMAttribute> list;
                if (part->ListAttributes(8, list) != S_OK || list.Size() != 3)
                    partial.fetch_add(1);
                QexPLMAttribute* attribute = nullptr;
                if (part->GetAttribute(64, QexUloKeyString("A_int"), attribute) != S_OK)
                    partial.fetch_add(1);
                else
                    attribute->Release();
                answers.fetch_add(1);
            }
        });
    std::thread writer([&] {
        start.arrive_and_wait();
        for (int cycle = 0; cycle < 200; ++cycle) {
            part->InvalidateAttrs();
            // Alternates between the arguments 0 and 1, so both ways of removing run against the
            // readers.
            part->RemoveAllAttrs(cycle % 2);
            int count = -1;
            part->AttributeCount(0, &count);
        }
        // Readers finish the pass they are in and then leave their loop.
        done.store(true);
    });
    writer.join();
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(partial.load(), 0);
    // Without at least one completed pass, zero partial answers would prove nothing.
    EXPECT_GT(answers.load(), 0);
}

} // namespace
