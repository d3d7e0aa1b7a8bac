/*
 * Checks the list of sub-instructions: how its capacity grows, that copies are independent, how it
 * treats bad indices and how it sorts. Elements are numbered from 1. The where clause serves as a
 * label that shows which record ended up where.
 */
#include <havrel/xZUQRequestMulti.h>

#include <gtest/gtest.h>

#include <havrel/xZUQRequestArgs.h>
#include <qex/QexCheckCapture.h>

namespace {

using namespace xZUQRequest;

Args WithIds(int n, const char* where = "") {
    Args a;
    a.Mode = Query;
    a.Type = Bus;
    a.WhereClause = where;
    for (int i = 0; i < n; ++i)
        a.ModifyObjectIdsList().Ids.Append(QexUuid());
    return a;
}

TEST(xZUQRequestMulti, GrowsToTwoThenByOne) {
    Multi m;
    EXPECT_EQ(m.Capacity(), 0);
    m.Append(WithIds(1));
    EXPECT_EQ(m.Capacity(), 2);
    m.Append(WithIds(2));
    EXPECT_EQ(m.Capacity(), 2);
    m.Append(WithIds(3, "third"));
    // Only the first growth adds two places; later ones add a single place, so the capacity goes
    // 0, 2, 3, 4.
    EXPECT_EQ(m.Capacity(), 3);
    m.Append(WithIds(4));
    EXPECT_EQ(m.Capacity(), 4);
    EXPECT_EQ(m.Size(), 4);
    const Multi copy(m);
    EXPECT_EQ(copy.Capacity(), 4);
    EXPECT_EQ(copy[3].WhereClause, "third");
    Multi assigned;
    assigned = copy;
    // Self-assignment must keep the four elements.
    assigned = assigned;
    EXPECT_EQ(assigned.Size(), 4);
    assigned.GetW(1).WhereClause = "changed";
    EXPECT_EQ(copy[1].WhereClause, "");
    EXPECT_EQ(assigned[1].WhereClause, "changed");
}

TEST(xZUQRequestMulti, RefusesIndicesOutsideTheList) {
    Multi m;
    m.Append(WithIds(1, "only"));
    QexCheckCapture checks;
    for (int i : {0, -1, 2}) {
        EXPECT_EQ(m[i].WhereClause, "") << i;
        m.GetW(i).WhereClause = "lost";
        EXPECT_EQ(m.GetW(i).WhereClause, "") << i;
    }
    // Three indices with three accesses each, and each access fails one check. What is written
    // through a refused index does not come back on the next read.
    EXPECT_EQ(checks.Failed().size(), 9u);
    EXPECT_EQ(m[1].WhereClause, "only");
}

TEST(xZUQRequestMulti, SortsHeaviestFirstByMovingRecords) {
    Multi m;
    m.Append(WithIds(10, "10"));
    m.Append(WithIds(30, "30"));
    m.Append(WithIds(20, "20"));
    m.SortByOidsCount();
    EXPECT_EQ(m[1].WhereClause, "30");
    EXPECT_EQ(m[2].WhereClause, "20");
    EXPECT_EQ(m[3].WhereClause, "10");
    EXPECT_EQ(m.Capacity(), 3);

    // Gives the first sub-instruction 10 identifiers and the others none, so both multis below
    // hold 10 in total. The identifiers alone cannot order them; the one with more
    // sub-instructions comes first.
    auto multiOf = [](int subs, const char* where) {
        Args a;
        a.Mode = MultiRequests;
        a.WhereClause = where;
        for (int i = 0; i < subs; ++i)
            a.MultiRequests.Append(WithIds(i == 0 ? 10 : 0));
        return a;
    };
    Multi multis;
    multis.Append(multiOf(2, "two"));
    multis.Append(multiOf(3, "three"));
    multis.SortByOidsCount();
    EXPECT_EQ(multis[1].WhereClause, "three");
    EXPECT_EQ(multis[2].MultiRequests.Size(), 2);
}

} // namespace
