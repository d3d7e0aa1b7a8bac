/*
 * Runs value lists and pointer lists through the same steps: append, index, locate, remove and
 * append to itself. Positions start at 1, which leaves 0 free as the "not found" answer of Locate.
 * The two types differ in what they own and in what a bad position does.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include <qex/QexCheckCapture.h>
#include <qex/QexListPtr.h>
#include <qex/QexListVal.h>
#include <qex/QexRawColl.h>
#include <qex/QexUloSharable.h>

namespace {

TEST(QexListVal, ValuesAreCopiedAndFoundFromOne) {
    QexListValQexString list;
    QexString s("a");
    list.Append(s);
    s = "changed";
    list.Append("b");
    // The second "a" shows that Locate answers the first match, 1 and not 3.
    list.Append("a");
    ASSERT_EQ(list.Size(), 3);
    EXPECT_EQ(list[1], "a");
    EXPECT_EQ(list.Locate("a"), 1);
    EXPECT_EQ(list.Locate("b"), 2);
    EXPECT_EQ(list.Locate("z"), 0);
    EXPECT_EQ(list.RemovePosition(0), E_INVALIDARG);
    EXPECT_EQ(list.RemovePosition(1), S_OK);
    EXPECT_EQ(list, (QexListValQexString{"b", "a"}));
    list.Append(list);
    EXPECT_EQ(list, (QexListValQexString{"b", "a", "b", "a"}));
}

TEST(QexListVal, PositionOutsideTheListIsFatal) {
    QexCheckCapture capture(true, true);
    QexRawCollint numbers{4};
    EXPECT_THROW(numbers[0], QexFatalCheckThrown);
    EXPECT_THROW(numbers[2], QexFatalCheckThrown);
    EXPECT_EQ(numbers[1], 4);
    // Raw arrays are a type of their own, so operations may overload on both.
    static_assert(!std::is_same_v<QexRawCollint, QexListVal<int>>);
}

struct Item : QexUloSharable {};

TEST(QexListPtr, NeverCountsReferences) {
    // The items are locals that the list must not release, so their count has to stay 1.
    Item a, b;
    QexListPtr<Item> list;
    list.Append(&a);
    list.Append(nullptr);
    list.Append(&b);
    QexListPtr<Item> copy = list;
    copy.Append(copy);
    EXPECT_EQ(a.GetRefCount(), 1u);
    EXPECT_EQ(copy.Size(), 6);
    EXPECT_EQ(list[1], &a);
    EXPECT_EQ(list[2], nullptr);
    // Positions 0 and 4 answer null here, where the raw array above raises a fatal check.
    EXPECT_EQ(list[0], nullptr);
    EXPECT_EQ(list[4], nullptr);
    EXPECT_EQ(list.Locate(&b), 3);
    EXPECT_EQ(list.RemovePosition(2), S_OK);
    EXPECT_FALSE(list == copy);
    list.RemoveAll();
    EXPECT_EQ(a.GetRefCount(), 1u);
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
