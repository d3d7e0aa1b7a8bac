/*
 * Checks that an iterator holds on to what it walks, so the collection it came from may change or
 * go away. Shared objects are kept alive by the iterator, which the live-object count makes
 * visible, and values are walked as a copy. Next hands out the elements in order and then gives
 * null.
 */
#include <gtest/gtest.h>

#include <qex/QexListVal.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloIter.h>
#include <qex/QexUloList.h>
#include <qex/QexUloSharable.h>
#include <qex/QexUloSharableAudit.h>

namespace {

struct Item : QexUloSharable {};

TEST(QexUloIter, OutlivesTheListItWalksAndSkipsEmptyPlaces) {
    const auto baseline = QexUloSharableLiveCount();
    Item* a = new Item;
    Item* b = new Item;
    QexUloIter<Item> it;
    {
        QexUloList<Item> local;
        local.Append(a);
        local.Append(nullptr);
        local.Append(b);
        it = local;
    }
    a->Release();
    b->Release();
    // The objects are alive through the iterator alone.
    EXPECT_EQ(QexUloSharableLiveCount(), baseline + 2);
    EXPECT_EQ(it.Count(), 2);
    QexUloIter<Item> copy = it;
    EXPECT_EQ(it.Next(), a);
    EXPECT_EQ(it.Next(), b);
    EXPECT_EQ(it.Next(), nullptr);
    EXPECT_EQ(copy.Next(), a); // copies walk at their own pace
    it.Reset();
    EXPECT_EQ(it.Next(), a);
    // Both iterators hold the objects, so both must be emptied before the count can return to the
    // baseline.
    it = QexUloIter<Item>();
    copy = QexUloIter<Item>();
    EXPECT_EQ(QexUloSharableLiveCount(), baseline);
}

TEST(QexUloIter, WalksACopyOfValues) {
    QexUloIter<const QexUnicodeString> it;
    {
        QexListValQexUnicodeString names{"x", "y"};
        it = names;
        // Changed after the iterator was assigned: reading "y" below shows that the copy is made
        // at the assignment, not at the first Next.
        names[1] = "changed";
    }
    ASSERT_EQ(it.Count(), 2);
    const QexUnicodeString* first = it.Next();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, "x");
    EXPECT_EQ(*it.Next(), "y");
    EXPECT_EQ(it.Next(), nullptr);

    QexUloIter<const int> empty{QexUloArray<int>()};
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Next(), nullptr);
    EXPECT_EQ(QexUloIter<Item>().Next(), nullptr);
}

} // namespace
