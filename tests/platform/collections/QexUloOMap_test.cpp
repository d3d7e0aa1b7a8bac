/*
 * Compares two maps with the same operations but a different order of iteration: QexUloOMap goes
 * by key, QexUloOHMap by order of addition. In both, Insert refuses a key already present and
 * keeps its value, while FindOrInsert gives access to the value so that it can be changed in
 * place. The second map is also tested for lookups that still hit the right entry after removals,
 * copies and moves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <qex/QexUloOHMap.h>
#include <qex/QexUloOMap.h>

namespace {

// Keeps the order of iteration, so comparing the result checks order as well as content.
template <class M> std::vector<std::pair<std::string, int>> Items(const M& m) {
    std::vector<std::pair<std::string, int>> items;
    for (const auto& [k, v] : m)
        items.emplace_back(k, v);
    return items;
}
using Pairs = std::vector<std::pair<std::string, int>>;

TEST(QexUloOMap, IsOrderedByKeyAndKeepsTheFirstValue) {
    QexUloOMap<std::string, int> m;
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(m.Insert("b", 2), S_OK);
    EXPECT_EQ(m.Insert("a", 1), S_OK);
    EXPECT_EQ(m.Insert("b", 20), E_FAIL);
    m.FindOrInsert("c") = 3;
    // The key is present with 1, so this adds to the stored value and gives 11 without a new
    // entry.
    m.FindOrInsert("a") += 10;
    EXPECT_EQ(Items(m), (Pairs{{"a", 11}, {"b", 2}, {"c", 3}}));

    ASSERT_NE(m.Find("b"), nullptr);
    EXPECT_EQ(*m.Find("b"), 2);
    EXPECT_EQ(m.Find("z"), nullptr);
    EXPECT_EQ(m.Remove("b"), S_OK);
    EXPECT_EQ(m.Remove("b"), S_FALSE);
    EXPECT_FALSE(m.Contains("b"));
    EXPECT_EQ(m.Size(), 2);
}

TEST(QexUloOHMap, KeepsTheOrderOfAdditionAndRefusesAPresentKey) {
    QexUloOHMap<std::string, int> m;
    EXPECT_EQ(m.Insert("b", 2), S_OK);
    EXPECT_EQ(m.Insert("a", 1), S_OK);
    EXPECT_EQ(m.Insert("b", 20), E_FAIL);
    m.FindOrInsert("c") = 3;
    m.FindOrInsert("b") += 10;
    EXPECT_EQ(Items(m), (Pairs{{"b", 12}, {"a", 1}, {"c", 3}}));
}

TEST(QexUloOHMap, LookupsStayRightAfterARemoval) {
    QexUloOHMap<std::string, int> m;
    for (int i = 0; i < 6; ++i)
        m.Insert("k" + std::to_string(i), i);
    // Removing an entry shifts those behind it: after both removals k5 has gone from the sixth
    // place to the fourth. The lookups below would return a neighbour's value if places were
    // remembered and not corrected.
    EXPECT_EQ(m.Remove("k1"), S_OK);
    EXPECT_EQ(m.Remove("k4"), S_OK);
    EXPECT_EQ(m.Remove("k4"), S_FALSE);
    EXPECT_EQ(Items(m), (Pairs{{"k0", 0}, {"k2", 2}, {"k3", 3}, {"k5", 5}}));
    for (int i : {0, 2, 3, 5}) {
        ASSERT_NE(m.Find("k" + std::to_string(i)), nullptr);
        EXPECT_EQ(*m.Find("k" + std::to_string(i)), i);
    }
    m.FindOrInsert("k1") = 7; // back at the end
    EXPECT_EQ(Items(m).back(), (std::pair<std::string, int>{"k1", 7}));
    m.RemoveAll();
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(m.Find("k0"), nullptr);
}

TEST(QexUloOHMap, CopiesAndMovesFindTheirOwnEntries) {
    auto source = std::make_unique<QexUloOHMap<std::string, int>>();
    source->Insert("a", 1);
    source->Insert("b", 2);
    QexUloOHMap<std::string, int> copy = *source;
    source.reset(); // whatever the copy finds must be its own
    ASSERT_NE(copy.Find("b"), nullptr);
    *copy.Find("b") = 20;
    EXPECT_EQ(copy.Insert("a", 0), E_FAIL);
    QexUloOHMap<std::string, int> moved = std::move(copy);
    EXPECT_EQ(moved.Remove("a"), S_OK);
    QexUloOHMap<std::string, int> assigned;
    assigned.Insert("z", 26);
    assigned = moved;
    // Emptying the source after the assignment shows that assigned has entries of its own; its
    // earlier entry z was dropped by the assignment.
    moved.RemoveAll();
    EXPECT_EQ(Items(assigned), (Pairs{{"b", 20}}));
    EXPECT_EQ(assigned.Insert("b", 0), E_FAIL);
}

} // namespace
