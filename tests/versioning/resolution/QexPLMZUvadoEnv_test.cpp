/*
 * Checks the process-wide objects behind the resolution code: the activation switch and its time
 * stamp, the fixed texts, and the service that maps physical identifiers. They are singletons
 * whose state outlives a test, so the tests restore or clear what they change.
 */
#include <havrel/QexPLMZUvadoEnv.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include <havrel/QexPLMZUvadoCst.h>
#include <havrel/QexPLMZUvadoFromToService.h>
#include <qex/QexUloManualClock.h>

namespace {

// The folder's tests.cmake runs this case a second time with the variable in the environment.
TEST(QexPLMZUvadoEnv, ActivationFollowsTheVariableAtLoad) {
    // Only the presence of the variable counts in this comparison, not its value.
    EXPECT_EQ(QexPLMZUvadoEnv::s().IsZUvadoActivated(), std::getenv("PLM_ZUVADO_ACTIVATION") != nullptr);
}

TEST(QexPLMZUvadoEnv, ActivationAndChronoChangeOnlyWhenAsked) {
    QexPLMZUvadoEnv& env = QexPLMZUvadoEnv::s();
    const bool before = env.IsZUvadoActivated();
    env.ChangeZUvadoActivation(!before);
    EXPECT_EQ(env.IsZUvadoActivated(), !before);
    // Puts the switch back, so later tests in the same process find it as it was.
    env.ChangeZUvadoActivation(before);
    QexUloManualClock clock(123456);
    // Setting the clock alone changes nothing: GetChrono returns the time of the last snap, and
    // becomes 123456 only after ChronoSnap.
    EXPECT_NE(env.GetChrono(), 123456);
    env.ChronoSnap();
    EXPECT_EQ(env.GetChrono(), 123456);
}

TEST(QexPLMZUvadoCst, HoldsTheNineTexts) {
    const QexPLMZUvadoCst& c = QexPLMZUvadoCst::s();
    EXPECT_EQ(c.ResolutionExtension, "resolution_extension");
    EXPECT_EQ(c.ResolutionIntension, "resolution_intension");
    EXPECT_EQ(c.BranchId, "branchid");
    EXPECT_EQ(c.IterationRef, "iterationref");
    EXPECT_EQ(c.RepositoryId, "repositoryid");
    EXPECT_EQ(c.Tag, "TAG");
    EXPECT_EQ(c.SysTag, "SYSTAG");
    EXPECT_EQ(c.TagSeparator, ":");
    EXPECT_EQ(c.BranchSeparator, "@");
}

TEST(QexPLMZUvadoFromToService, KeepsTheFirstIdentifierOfEachPhysicalId) {
    QexPLMZUvadoFromToService& service = QexPLMZUvadoFromToService::s();
    // Clears entries that earlier tests may have left in the shared service.
    service.Refresh();
    const QexUuid physical;
    QexPLMID out;
    EXPECT_EQ(service.GetPLMIdFrom(physical, out), E_FAIL);
    EXPECT_EQ(service.SetPLMIdTo(physical, QexPLMID()), S_OK);
    // A second entry for the same physical identifier is not an error but is reported with
    // S_FALSE.
    EXPECT_EQ(service.SetPLMIdTo(physical, QexPLMID()), S_FALSE);
    EXPECT_EQ(service.GetPLMIdTo(physical, out), S_OK);
    // The two directions are kept apart: an entry made with SetPLMIdTo is not found by
    // GetPLMIdFrom.
    EXPECT_EQ(service.GetPLMIdFrom(physical, out), E_FAIL);
    EXPECT_FALSE(service.IsEmpty());
    EXPECT_EQ(service.Refresh(), S_OK);
    EXPECT_TRUE(service.IsEmpty());
}

} // namespace
