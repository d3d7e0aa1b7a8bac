/*
 * Tests four set types, three of which iterate in order of first addition and one in sorted order.
 * The first three share their test bodies, instantiated once per type. Insert and Remove answer
 * S_FALSE when there is nothing to do. What counts as the same element, and how the sorted set
 * orders them, is decided by a manager type given as a template argument, and the first of several
 * equal elements is the one that stays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <qex/QexUloKeyString.h>
#include <qex/QexUloOSet.h>
#include <qex/QexUloOrderedOSet.h>
#include <qex/QexUloOrderedSet.h>
#include <qex/QexUloSet.h>

namespace {

template <class S> std::vector<int> Elements(const S& s) {
    return std::vector<int>(s.begin(), s.end());
}

// The three sets that keep the order of addition.
template <class S> class InsertionOrderedSets : public ::testing::Test {};
using InsertionOrdered = ::testing::Types<QexUloSet<int>, QexUloOrderedSet<int>, QexUloOrderedOSet<int>>;
// Binds the suite to the type list; in the tests below TypeParam stands for the set type being
// run, so they may use only operations that the three types have in common.
TYPED_TEST_SUITE(InsertionOrderedSets, InsertionOrdered);

TYPED_TEST(InsertionOrderedSets, KeepTheOrderOfFirstAddition) {
    TypeParam s;
    for (int v : {5, 1, 9, 1, 5, 3})
        s.Insert(v);
    // The second 1 and the second 5 are ignored and do not move the element to the end.
    EXPECT_EQ(Elements(s), (std::vector<int>{5, 1, 9, 3}));
    EXPECT_EQ(s.Insert(9), S_FALSE);
    EXPECT_EQ(s.Insert(7), S_OK);

    EXPECT_EQ(s.Remove(1), S_OK);
    EXPECT_EQ(s.Remove(1), S_FALSE);
    EXPECT_FALSE(s.Contains(1));
    EXPECT_TRUE(s.Contains(7));
    EXPECT_EQ(Elements(s), (std::vector<int>{5, 9, 3, 7}));
    EXPECT_EQ(s.Insert(1), S_OK); // a removed element comes back at the end
    EXPECT_EQ(Elements(s), (std::vector<int>{5, 9, 3, 7, 1}));

    s.RemoveAll();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_FALSE(s.Contains(5));
}

TYPED_TEST(InsertionOrderedSets, CopiesAndMovesFindTheirOwnElements) {
    auto source = std::make_unique<TypeParam>();
    for (int v : {4, 8, 2})
        source->Insert(v);
    TypeParam copy = *source;
    source.reset(); // whatever the copy finds must be its own
    EXPECT_TRUE(copy.Contains(8));
    EXPECT_EQ(copy.Insert(8), S_FALSE);
    TypeParam moved = std::move(copy);
    EXPECT_EQ(moved.Remove(8), S_OK);
    EXPECT_EQ(moved.Insert(6), S_OK);
    TypeParam assigned;
    assigned.Insert(99);
    // Replaces 99 with the contents of moved, which are 4, 2 and 6 after 8 was removed and 6
    // added. Clearing moved afterwards must not reach them.
    assigned = moved;
    moved.RemoveAll();
    EXPECT_FALSE(assigned.Contains(99));
    EXPECT_EQ(assigned.Insert(2), S_FALSE);
    EXPECT_EQ(Elements(assigned), (std::vector<int>{4, 2, 6}));
}

// Two numbers with the same last digit are one element.
struct ByLastDigit {
    // Gives 1, 0 or -1: for 21 and 42 the last digits are 1 and 2, so the result is -1. The three
    // functions must agree, as equal numbers need a comparison of 0 and the same hash; 13 and 3
    // both hash to 3.
    static int Compare(int a, int b) { return (a % 10 > b % 10) - (a % 10 < b % 10); }
    static bool Equal(int a, int b) { return a % 10 == b % 10; }
    static std::size_t Hash(int a) { return static_cast<std::size_t>(a % 10); }
};

TEST(QexUloSets, TheManagerDecidesWhatIsTheSameElement) {
    QexUloSet<int, ByLastDigit> hashed;
    QexUloOrderedOSet<int, ByLastDigit> compared;
    QexUloOSet<int, ByLastDigit> sorted;
    for (int v : {21, 13, 31, 3, 42}) {
        hashed.Insert(v);
        compared.Insert(v);
        sorted.Insert(v);
    }
    // 31 counts as 21 and 3 counts as 13, so both are dropped as duplicates.
    EXPECT_EQ(Elements(hashed), (std::vector<int>{21, 13, 42}));
    EXPECT_EQ(Elements(compared), (std::vector<int>{21, 13, 42}));
    // Sorted by last digit, 1, 2, 3, and not by the size of the numbers.
    EXPECT_EQ(Elements(sorted), (std::vector<int>{21, 42, 13}));
    EXPECT_EQ(compared.Remove(51), S_OK); // removes 21, which the manager holds equal
    EXPECT_EQ(Elements(compared), (std::vector<int>{13, 42}));
}

TEST(QexUloOSet, IsSortedAndUnique) {
    QexUloOSet<int> s;
    for (int v : {5, 1, 9, 1, 5, 3})
        s.Insert(v);
    EXPECT_EQ(Elements(s), (std::vector<int>{1, 3, 5, 9}));
    EXPECT_EQ(s.Insert(3), S_FALSE);
    EXPECT_EQ(s.Remove(3), S_OK);
    EXPECT_EQ(s.Remove(3), S_FALSE);
    EXPECT_EQ(Elements(s), (std::vector<int>{1, 5, 9}));
}

TEST(QexUloOSet, KeyStringsSortByTextWhateverTheirInterningOrder) {
    QexUloOSet<QexUloKeyString> s;
    for (const char* t : {"pear", "apple", "Zebra", "fig"})
        s.Insert(QexUloKeyString(t));
    std::vector<std::string> texts;
    for (const auto& k : s)
        texts.push_back(k.GetText().str());
    // Upper-case Z has a lower character code than a, so Zebra comes first; the order is by code,
    // not that of a dictionary.
    EXPECT_EQ(texts, (std::vector<std::string>{"Zebra", "apple", "fig", "pear"}));
}

} // namespace
