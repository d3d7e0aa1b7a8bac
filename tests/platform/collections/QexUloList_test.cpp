/*
 * Drives a list of reference-counted pointers and judges it mainly by the counts of the objects
 * put in. A fixture creates three objects and keeps one reference to each, so a count of 2 means
 * that one list entry holds the object too. After a test the fixture expects the counts back at 1
 * and the number of live objects back where it began, so the lists must be gone by then. Positions
 * start at 1, and reading outside them gives null.
 */
#include <gtest/gtest.h>

#include <qex/QexUloList.h>
#include <qex/QexUloSharable.h>
#include <qex/QexUloSharableAudit.h>

namespace {

struct Item : QexUloSharable {};

// Three objects, each held by the fixture with one reference of its own.
class QexUloListTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (Item* p : items)
            EXPECT_EQ(p->GetRefCount(), 1u) << "the list kept or lost a reference";
        // Runs after the checks, because releasing an object whose count is 1 destroys it.
        for (Item* p : items)
            p->Release();
        EXPECT_EQ(QexUloSharableLiveCount(), baseline);
    }
    // Must be declared before items: members are initialised in order of declaration, and the
    // baseline has to be read before the three objects exist.
    std::int64_t baseline = QexUloSharableLiveCount();
    Item* items[3] = {new Item, new Item, new Item};
    Item *a = items[0], *b = items[1], *c = items[2];
};

TEST_F(QexUloListTest, EntriesHoldOneReferenceEachUntilTheListDies) {
    {
        QexUloList<Item> list;
        EXPECT_TRUE(list.IsEmpty());
        list.Append(a);
        list.Append(b);
        list.Append(nullptr);
        EXPECT_EQ(list.Size(), 3);
        EXPECT_EQ(list[1], a);
        EXPECT_EQ(list[3], nullptr);
        EXPECT_EQ(list[0], nullptr);
        EXPECT_EQ(list[4], nullptr);
        EXPECT_EQ(a->GetRefCount(), 2u);

        QexUloList<Item> copy = list;
        EXPECT_EQ(a->GetRefCount(), 3u);
        QexUloList<Item> moved = std::move(copy);
        EXPECT_EQ(a->GetRefCount(), 3u);
        moved = list; // assignment releases what moved held
        EXPECT_EQ(a->GetRefCount(), 3u);
        moved.Append(moved); // onto itself: doubles
        EXPECT_EQ(moved.Size(), 6);
        // The fixture holds one, list one and the doubled moved two, at positions 1 and 4.
        EXPECT_EQ(a->GetRefCount(), 4u);
    }
}

TEST_F(QexUloListTest, PlacesAreSetReplacedAndDropped) {
    QexUloList<Item> list;
    list.SetSize(4); // four empty places
    EXPECT_EQ(list.Size(), 4);
    EXPECT_EQ(list.Set(2, a), S_OK);
    EXPECT_EQ(list.Set(4, b), S_OK);
    EXPECT_EQ(list.Set(4, c), S_OK); // replaces and releases b
    EXPECT_EQ(b->GetRefCount(), 1u);
    EXPECT_EQ(list.Set(0, a), E_INVALIDARG);
    EXPECT_EQ(list.Set(5, a), E_INVALIDARG);

    // Places 1 and 3 were still empty, so a and c move from 2 and 4 to 1 and 2.
    EXPECT_EQ(list.RemoveEmptyPlaces(), 2);
    ASSERT_EQ(list.Size(), 2);
    EXPECT_EQ(list[1], a);
    EXPECT_EQ(list[2], c);

    EXPECT_EQ(list.RemovePosition(3), E_INVALIDARG);
    EXPECT_EQ(list.RemovePosition(1), S_OK);
    EXPECT_EQ(a->GetRefCount(), 1u);
    list.Append(b);
    list.SetSize(1); // shrinking releases the entries cut off
    EXPECT_EQ(b->GetRefCount(), 1u);
    EXPECT_EQ(list[1], c);
    list.RemoveAll();
    EXPECT_EQ(list.Size(), 0);
}

TEST_F(QexUloListTest, BuildsFromAnArrayOfPointers) {
    Item* const some[] = {a, nullptr, c};
    QexUloList<Item> list(some, 3);
    EXPECT_EQ(list.Size(), 3);
    EXPECT_EQ(list[2], nullptr);
    EXPECT_EQ(c->GetRefCount(), 2u);
    Item* const nulls[7] = {};
    EXPECT_EQ(QexUloList<Item>(nulls, 7).Size(), 7);
    EXPECT_EQ(QexUloList<Item>(nullptr, 3).Size(), 0);
}

} // namespace
