/*
 * Checks how a large set of identifiers is cut into chunks that respect a configured limit.
 * BalancedSplit computes the chunk sizes, and SplitQueryInstancesRegardlessPnO produces the sets
 * in identifier order. The limit comes from an environment override named after that method, which
 * each test sets or clears before it asks for the instance.
 */
#include <havrel/QexxZUQProcedureLimits.h>

#include <vector>

#include <gtest/gtest.h>

#include <qex/QexCheckCapture.h>
#include <qex/QexEnvOverride.h>

namespace {

// Copies the sizes into a std::vector for comparison; a refused call is expected to leave them
// empty.
std::vector<int> Split(int n, int max, HRESULT expected = S_OK) {
    QexUloArray<int> sizes;
    EXPECT_EQ(QexxZUQProcedureLimits::BalancedSplit(n, max, sizes), expected);
    return std::vector<int>(sizes.begin(), sizes.end());
}

TEST(QexxZUQProcedureLimits, BalancedSplitGivesChunksThatDifferByOne) {
    // 2000 over 950 needs three chunks; 2000 is 3 times 666 plus 2, so the first two take one
    // more.
    EXPECT_EQ(Split(2000, 950), (std::vector<int>{667, 667, 666}));
    EXPECT_EQ(Split(951, 950), (std::vector<int>{476, 475}));
    EXPECT_EQ(Split(950, 950), (std::vector<int>{950}));
    // Zero items give one chunk of size 0, not an empty list.
    EXPECT_EQ(Split(0, 950), (std::vector<int>{0}));
    EXPECT_EQ(Split(7, 2), (std::vector<int>{2, 2, 2, 1}));
    EXPECT_TRUE(Split(5, 0, E_INVALIDARG).empty());
    EXPECT_TRUE(Split(-1, 5, E_INVALIDARG).empty());
}

QexUloOSet<QexPLMID_Any> Ids(int n) {
    QexUloOSet<QexPLMID_Any> ids;
    for (int i = 1; i <= n; ++i) {
        QexPLMID_Any id;
        // Zero-padding to 32 hexadecimal digits gives each number its own identifier.
        EXPECT_EQ(id.FromString(QexUnicodeString::Format("%032X", i).str()), S_OK);
        ids.Insert(id);
    }
    return ids;
}

TEST(QexxZUQProcedureLimits, SplitsIdentifiersInSetOrderByTheDefaultLimit) {
    QexEnvOverride::Unset("SplitQueryInstancesRegardlessPnO");
    const QexxZUQProcedureLimits& limits = QexxZUQProcedureLimits::GetInstance();
    EXPECT_EQ(limits.GetLimit(), 950);
    QexUloOSet<QexPLMID_Any> ids = Ids(2000);
    ASSERT_EQ(ids.Size(), 2000);
    QexUloArray<QexUloOSet<QexPLMID_Any>> out;
    ASSERT_EQ(limits.SplitQueryInstancesRegardlessPnO(ids, out), S_OK);
    ASSERT_EQ(out.Size(), 3);
    EXPECT_EQ(out[1].Size(), 667);
    EXPECT_EQ(out[2].Size(), 667);
    EXPECT_EQ(out[3].Size(), 666);
    EXPECT_EQ(*out[1].begin(), *ids.begin());
    // The last identifier of one chunk sorts before the first of the next, so chunks neither
    // overlap nor interleave.
    EXPECT_LT(*std::prev(out[1].end()), *out[2].begin());

    QexUloArray<QexUloOSet<QexPLMID_Any>> small;
    QexUloOSet<QexPLMID_Any> few = Ids(3);
    ASSERT_EQ(limits.SplitQueryInstancesRegardlessPnO(few, small), S_OK);
    ASSERT_EQ(small.Size(), 1);
    EXPECT_EQ(small[1].Size(), 3);
    // The same input is refused now because the output array already holds a chunk; callers must
    // pass an empty one.
    EXPECT_EQ(limits.SplitQueryInstancesRegardlessPnO(few, small), E_INVALIDARG);
    QexUloOSet<QexPLMID_Any> none;
    QexUloArray<QexUloOSet<QexPLMID_Any>> empty;
    EXPECT_EQ(limits.SplitQueryInstancesRegardlessPnO(none, empty), E_INVALIDARG);
}

TEST(QexxZUQProcedureLimits, ALimitOfZeroRefusesEverySplit) {
    QexEnvOverride::Set("SplitQueryInstancesRegardlessPnO", "0");
    const QexxZUQProcedureLimits& limits = QexxZUQProcedureLimits::GetInstance();
    EXPECT_EQ(limits.GetLimit(), 0);
    // Captures the checks that fail during the refused split.
    QexCheckCapture checks;
    QexUloOSet<QexPLMID_Any> ids = Ids(2);
    QexUloArray<QexUloOSet<QexPLMID_Any>> out;
    EXPECT_EQ(limits.SplitQueryInstancesRegardlessPnO(ids, out), E_INVALIDARG);
    EXPECT_EQ(out.Size(), 0);
}

TEST(QexxZUQProcedureLimits, LimitIsReadAsADecimal) {
    QexEnvOverride::Set("SplitQueryInstancesRegardlessPnO", "12");
    EXPECT_EQ(QexxZUQProcedureLimits::GetInstance().GetLimit(), 12);
}

} // namespace
