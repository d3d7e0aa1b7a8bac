/*
 * Tests the table of call counters, in which each node gets a column from Next and each column has
 * one count per operation. The node count is chosen so that columns lie in several chunks. The
 * first case looks for counts that spill into other nodes or operations, and the second for
 * additions lost between threads.
 */
#include <qex/QexDicCallCounts.h>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Enough nodes to span several chunks, the last one partly used.
constexpr unsigned kNodes = QexDicCallCounts::kNodes * 3 + 5;

TEST(QexDicCallCountsTest, EachNodeAndOperationKeepsItsOwnCount) {
    QexDicCallCounts counts;
    std::vector<QexDicCallCounts::Column> columns;
    for (unsigned n = 0; n < kNodes; ++n)
        columns.push_back(counts.Next());
    // The highest operation is used because it sits at the edge of a column, where a wrong size or
    // offset would reach into the next node.
    const QexDicOp last = static_cast<QexDicOp>(QexDicOpCount - 1);
    for (unsigned n = 0; n < kNodes; ++n) {
        // The remainders make neighbours differ, so mixed up cells show in the figures. Node 8,
        // for example, gets one GetName and two of the last operation.
        for (unsigned i = 0; i < n % 7; ++i)
            columns[n].Add(QexDicOp::GetName);
        for (unsigned i = 0; i < n % 3; ++i)
            columns[n].Add(last);
    }
    for (unsigned n = 0; n < kNodes; ++n) {
        EXPECT_EQ(columns[n].Get(QexDicOp::GetName), n % 7) << n;
        EXPECT_EQ(columns[n].Get(last), n % 3) << n;
        EXPECT_EQ(columns[n].Get(QexDicOp::GetType), 0u) << n;
    }
    // A reset clears one node only.
    const unsigned reset = QexDicCallCounts::kNodes + 6;
    columns[reset].Reset();
    EXPECT_EQ(columns[reset].Get(QexDicOp::GetName), 0u);
    EXPECT_EQ(columns[reset].Get(last), 0u);
    EXPECT_EQ(columns[reset - 1].Get(QexDicOp::GetName), (reset - 1) % 7);
    EXPECT_EQ(columns[reset + 1].Get(last), (reset + 1) % 3);
}

TEST(QexDicCallCountsTest, ThreadsMakingAChunkTogetherLoseNoCall) {
    constexpr int kThreads = 8, kRounds = 500;
    QexDicCallCounts counts;
    std::vector<QexDicCallCounts::Column> columns;
    // Columns are handed out but nothing is added to them yet, so the very first additions come
    // from the threads themselves. Each node must end at 8 * 500 = 4000.
    for (unsigned n = 0; n < kNodes; ++n)
        columns.push_back(counts.Next());
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&columns] {
            for (int r = 0; r < kRounds; ++r)
                for (QexDicCallCounts::Column& c : columns)
                    c.Add(QexDicOp::GetAlias);
        });
    for (std::thread& t : threads)
        t.join();
    for (unsigned n = 0; n < kNodes; ++n)
        EXPECT_EQ(columns[n].Get(QexDicOp::GetAlias), unsigned(kThreads * kRounds)) << n;
}

} // namespace
