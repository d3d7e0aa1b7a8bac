/*
 * Checks how the default collection manager orders, matches and hashes elements, for pointer types
 * and for plain values. With pointers the null cases are settled first, then the pointed object is
 * asked through the members it offers, and a type that offers none is told apart by identity.
 * Values go through their own order and hash. Where the direction is known, Compare must give
 * exactly -1, 0 or 1.
 */
#include <gtest/gtest.h>

#include <qex/QexUloDefaultCollecManager.h>
#include <qex/QexUnicodeString.h>

namespace {

// The three ways an object can say how it compares and hashes, most preferred first.
struct StaticCompare {
    int v;
    static int Compare(const StaticCompare* a, const StaticCompare* b) { return a->v - b->v; }
    unsigned Hash() const { return static_cast<unsigned>(v); }
};
struct MemberCompare {
    int v;
    int Compare(const MemberCompare& o) const { return (v > o.v) - (v < o.v); }
    // The offset keeps the hash apart from the raw value: 103 for v = 3 can only come from this
    // method.
    unsigned ComputeHashKey() const { return 100u + static_cast<unsigned>(v); }
};
struct Plain {
    int v;
};

// T is deduced from object pointers. A nullptr argument has no T to deduce, so the null tests name
// it explicitly.
template <class T> int Cmp(const T* a, const T* b) {
    return QexUloDefaultCollecManager<T*>::Compare(a, b);
}

TEST(QexUloDefaultCollecManager, NullPointersEqualEachOtherSortFirstAndHashToZero) {
    StaticCompare x{7};
    EXPECT_EQ(Cmp<StaticCompare>(nullptr, nullptr), 0);
    EXPECT_EQ(Cmp<StaticCompare>(nullptr, &x), -1);
    EXPECT_EQ(Cmp<StaticCompare>(&x, nullptr), 1);
    EXPECT_TRUE(QexUloDefaultCollecManager<StaticCompare*>::Equal(nullptr, nullptr));
    EXPECT_FALSE(QexUloDefaultCollecManager<StaticCompare*>::Equal(nullptr, &x));
    EXPECT_EQ(QexUloDefaultCollecManager<StaticCompare*>::Hash(nullptr), 0u);
    EXPECT_EQ(QexUloDefaultCollecManager<Plain*>::Hash(nullptr), 0u);
}

TEST(QexUloDefaultCollecManager, PointedObjectsDecideOrderEqualityAndHash) {
    StaticCompare s1{1}, s5{5}, s5b{5};
    EXPECT_EQ(Cmp(&s1, &s5), -1); // the static form's -4 comes back as a sign
    EXPECT_EQ(Cmp(&s5, &s1), 1);
    EXPECT_TRUE(QexUloDefaultCollecManager<StaticCompare*>::Equal(&s5, &s5b));
    EXPECT_EQ(QexUloDefaultCollecManager<StaticCompare*>::Hash(&s5), 5u);

    MemberCompare m2{2}, m3{3}, m3b{3};
    EXPECT_EQ(Cmp(&m3, &m2), 1);
    EXPECT_EQ(Cmp(&m3, &m3b), 0);
    EXPECT_EQ(QexUloDefaultCollecManager<MemberCompare*>::Hash(&m3), 103u);

    // Nothing to ask: identity.
    Plain p{1}, q{1};
    EXPECT_NE(Cmp(&p, &q), 0);
    // Which of the two comes first depends on where they lie in memory, so only the opposite signs
    // can be asserted. Both hold 1, so a nonzero result shows that the content plays no part.
    EXPECT_EQ(Cmp(&p, &q), -Cmp(&q, &p));
    EXPECT_EQ(Cmp(&p, &p), 0);
}

TEST(QexUloDefaultCollecManager, ValuesUseTheirOwnOrderAndHash) {
    using M = QexUloDefaultCollecManager<QexUnicodeString>;
    const QexUnicodeString a("apple"), b("banana");
    EXPECT_EQ(M::Compare(a, b), -1);
    EXPECT_EQ(M::Compare(b, a), 1);
    EXPECT_TRUE(M::Equal(a, QexUnicodeString("apple")));
    EXPECT_EQ(M::Hash(a), a.ComputeHashKey());

    using MC = QexUloDefaultCollecManager<MemberCompare>;
    EXPECT_EQ(MC::Compare(MemberCompare{9}, MemberCompare{4}), 1);
    EXPECT_TRUE(MC::Equal(MemberCompare{4}, MemberCompare{4}));
    // Compared as numbers, 2 comes before 10; compared as text it would come after.
    EXPECT_EQ(QexUloDefaultCollecManager<int>::Compare(2, 10), -1);
}

} // namespace
