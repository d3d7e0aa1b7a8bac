/*
 * Checks an array whose positions start at 1 and whose sorting and comparing follow a manager type
 * given as a template argument. Self-append, removal and fatal position checks are covered for the
 * default manager.
 */
#include <gtest/gtest.h>

#include <string>

#include <qex/QexCheckCapture.h>
#include <qex/QexUloArray.h>

namespace {

// Orders by the tens only, so that sorting shows whether equal elements keep their order.
struct ByTens {
    // For 31 and 35 both quotients are 3 and the result is 0; 12 against 31 gives 0 - 1 = -1.
    static int Compare(int a, int b) { return (a / 10 > b / 10) - (a / 10 < b / 10); }
    static bool Equal(int a, int b) { return a == b; }
};

TEST(QexUloArray, PositionsRunFromOne) {
    QexUloArray<std::string> a{"x", "y"};
    a.Append("z");
    ASSERT_EQ(a.Size(), 3);
    EXPECT_EQ(a[1], "x");
    EXPECT_EQ(a[3], "z");
    EXPECT_EQ(a.Locate("y"), 2);
    EXPECT_EQ(a.Locate("w"), 0);

    EXPECT_EQ(a.RemovePosition(0), E_INVALIDARG);
    EXPECT_EQ(a.RemovePosition(4), E_INVALIDARG);
    EXPECT_EQ(a.RemovePosition(1), S_OK);
    EXPECT_EQ(a, (QexUloArray<std::string>{"y", "z"}));
}

TEST(QexUloArray, PositionOutsideTheArrayIsFatal) {
    QexCheckCapture capture(true, true);
    // With one element, 0 and 2 are the nearest positions outside.
    QexUloArray<int> a{1};
    EXPECT_THROW(a[0], QexFatalCheckThrown);
    EXPECT_THROW(a[2], QexFatalCheckThrown);
    EXPECT_EQ(a[1], 1);
}

TEST(QexUloArray, AppendingAnArrayToItselfDoublesIt) {
    QexUloArray<std::string> a{"a", "b", "c"};
    a.Append(a);
    EXPECT_EQ(a, (QexUloArray<std::string>{"a", "b", "c", "a", "b", "c"}));
}

TEST(QexUloArray, SortIsStableInTheManagersOrder) {
    QexUloArray<int, ByTens> a{31, 12, 35, 10, 19};
    a.Sort();
    // 12, 10 and 19 tie on their tens and keep their order; a plain integer sort would put 10
    // first.
    EXPECT_EQ(a, (QexUloArray<int, ByTens>{12, 10, 19, 31, 35}));
}

TEST(QexUloArray, CompareGoesElementByElementThenByLength) {
    using A = QexUloArray<int>;
    // {2} against {1, 9, 9} gives 1, because the first difference decides before length does.
    const struct {
        A a, b;
        int expected;
    } cases[] = {
        {{}, {}, 0},         {{1, 2}, {1, 2}, 0},     {{1, 2}, {1, 3}, -1},
        {{2}, {1, 9, 9}, 1}, {{1, 2}, {1, 2, 0}, -1}, {{1, 2, 0}, {1, 2}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(A::Compare(c.a, c.b), c.expected);
        EXPECT_EQ(c.a == c.b, c.expected == 0);
    }
}

} // namespace
