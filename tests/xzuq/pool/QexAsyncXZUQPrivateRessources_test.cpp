/*
 * Exercises the shared pool that lends registered sets to numbered requests. All tests but the
 * first publish eight ids, then drive the pool through GetSetID and RecycleSet and compare the
 * number of sets in use through CheckNbOfSetInUse. Pool() is asked anew for each call but the
 * state carries over, so the steps within a test build on one another. A QexUloManualClock
 * supplies the time, which lets lifespans run out without waiting.
 */
#include <havrel/QexAsyncXZUQPrivateRessources.h>

#include <string>

#include <gtest/gtest.h>

#include <qex/QexCheckCapture.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloHex.h>
#include <qex/QexUloManualClock.h>

namespace {

QexAsyncXZUQPrivateRessources& Pool() {
    return QexAsyncXZUQPrivateRessources::xZuqRessources();
}

QexUloArray<QexUuid> EightSets() {
    QexUloArray<QexUuid> sets;
    for (int i = 0; i < 8; ++i)
        sets.Append(QexUuid());
    return sets;
}

// The whole text must match, runs of spaces included, so rewording a trace message in the pool
// breaks these tests.
bool HasLine(const QexTraceCapture& traces, const std::string& text) {
    for (const QexTraceLine& line : traces.Lines())
        if (line.channel == "AddModDelSet" && line.text == text)
            return true;
    return false;
}

TEST(QexAsyncXZUQPrivateRessources, WithoutRegisteredSetsNothingIsLent) {
    QexTraceCapture traces(false, {"AddModDelSet:3"});
    QexUuid set;
    EXPECT_EQ(Pool().GetSetID(5, set), E_FAIL);
    EXPECT_TRUE(set.IsNull());
    EXPECT_TRUE(HasLine(traces,
                        "QexAsyncXZUQPrivateRessources::GetSetID -                 NO MORE STATIC SET "
                        "available!!! - request id: 5 - Need to Add/Mod/Del static set."));
    EXPECT_TRUE(Pool().CheckNbOfSetInUse(0));
    // Recycling for a request that holds no set still succeeds.
    EXPECT_EQ(Pool().RecycleSet(5), S_OK);
}

TEST(QexAsyncXZUQPrivateRessources, LendsEachRegisteredSetOnceAndTakesThemBack) {
    QexUloManualClock clock(1000);
    QexTraceCapture traces(false, {"AddModDelSet:3"});
    const QexUloArray<QexUuid> sets = EightSets();
    Pool()._publishRegisteredSets(sets);
    QexUuid lent[9];
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(Pool().GetSetID(100 + i, lent[i]), S_OK) << i;
    // QexUloArray counts from 1, so sets[8] is the last id published, and it is the first one
    // lent.
    EXPECT_EQ(lent[0], sets[8]);
    EXPECT_EQ(Pool().GetSetID(108, lent[8]), E_FAIL);
    EXPECT_TRUE(Pool().CheckNbOfSetInUse(8));
    EXPECT_TRUE(
        HasLine(traces, "QexAsyncXZUQPrivateRessources::GetSetID -                 static existing set "
                        "available - request id: 100 - set id: " +
                            QexUlo::UuidToHex(lent[0]).str()));

    EXPECT_EQ(Pool().RecycleSet(103), S_OK);
    EXPECT_TRUE(Pool().CheckNbOfSetInUse(7));
    EXPECT_TRUE(
        HasLine(traces, "QexAsyncXZUQPrivateRessources::RecycleSet -  Free static existing set available "
                        "associated to request id: 103 - set id: " +
                            QexUlo::UuidToHex(lent[3]).str()));
    QexUuid again;
    EXPECT_EQ(Pool().GetSetID(200, again), S_OK);
    // The other seven sets are still out, so the one request 103 gave back is the only one left to
    // lend.
    EXPECT_EQ(again, lent[3]);
    QexUuid second;
    EXPECT_EQ(Pool().RecycleSet(200), S_OK);
    EXPECT_EQ(Pool().GetSetID(201, again), S_OK);
    EXPECT_EQ(Pool().RecycleSet(100), S_OK);
    EXPECT_EQ(Pool().GetSetID(201, second), S_OK);
    EXPECT_TRUE(Pool().CheckNbOfSetInUse(8));
    // Request 201 holds two sets by now, and a single RecycleSet frees both, taking the count from
    // 8 to 6.
    EXPECT_EQ(Pool().RecycleSet(201), S_OK);
    EXPECT_TRUE(Pool().CheckNbOfSetInUse(6));
}

TEST(QexAsyncXZUQPrivateRessources, SetsOlderThanTheirLifespanAreGivenUp) {
    ASSERT_TRUE(QexEnvOverride::Set("XZUQ_SET_LIFESPAN_SECONDS", "20"));
    QexUloManualClock clock(0);
    Pool()._publishRegisteredSets(EightSets());
    QexUuid set;
    EXPECT_EQ(Pool().GetSetID(1, set), S_OK);
    clock.Advance(10000);
    // Seven sets were never lent, yet the request fails: the advance ages all eight, and the one
    // held by request 1 leaves the in-use count too.
    EXPECT_EQ(Pool().GetSetID(2, set), E_FAIL);
    EXPECT_TRUE(set.IsNull());
    EXPECT_TRUE(Pool().CheckNbOfSetInUse(0));
    EXPECT_EQ(Pool().GetSetID(3, set), E_FAIL);
}

TEST(QexAsyncXZUQPrivateRessources, ALifespanBelowTenSecondsNeverExpires) {
    ASSERT_TRUE(QexEnvOverride::Set("XZUQ_SET_LIFESPAN_SECONDS", "5"));
    QexUloManualClock clock(0);
    Pool()._publishRegisteredSets(EightSets());
    clock.Advance(1000000000);
    QexUuid set;
    EXPECT_EQ(Pool().GetSetID(1, set), S_OK);
}

} // namespace
