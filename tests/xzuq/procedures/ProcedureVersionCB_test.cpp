/*
 * Runs the procedure version check against a loopback server and verifies which version the client
 * ends up using. Listing builds the member texts of a package, Answer wraps them as a print_pack
 * reply, and the fixture's Check starts a server with both packages, points the connection at it
 * and calls CheckProceduresVersion. Results are then read from three places: the catalogue rows,
 * the failed checks kept in the fixture, and the rows passed to the Observe callback. The
 * catalogue is static state, so what a test sees before its first check is the table as loaded.
 */
#include <havrel/ProcedureVersionCB.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <plmtest/PlmTestServer.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexIvdAsyncServices.h>

#include <havrel/QexxZUQProcedures.h>

namespace {

using P = QexxZUQProcedures;

// Common start of the message for a required procedure that has no usable version; the name and
// the expected level follow it.
const std::string kLevelMessage = "Server does not propose adequate level for procedure ";

// One member text as the server lists it: an eight-character prefix, the name, "." and the version.
std::string Member(const std::string& name, const std::string& version) {
    // The literal iVYRProc is the eight-character prefix, so query_bus at 2.3.0 becomes
    // iVYRProcquery_bus.2.3.0.
    return "iVYRProc" + name + "." + version;
}

// The listing of a package: every required procedure at its client version, then the changes asked
// (a procedure mapped to no version is left out, one mapped to several is listed at each).
std::vector<std::string> Listing(const char* package,
                                 const std::map<std::string, std::vector<std::string>>& changes = {}) {
    std::vector<std::string> members;
    for (int t = 0; t < P::ProcedureCount; ++t) {
        const P::Procedure row = P::GetProcedure(static_cast<P::ProcedureType>(t));
        // A name found in changes is skipped here because the loop below lists it with its own
        // versions; keeping both would offer the client version as well.
        if (std::string(row.Package) != package || changes.count(row.Name) || !row.Required)
            continue;
        members.push_back(Member(row.Name, row.Versions));
    }
    // Changes are added without looking at their package, so a caller must only name procedures
    // that belong to the package it lists.
    for (const auto& [name, versions] : changes)
        for (const std::string& version : versions)
            members.push_back(Member(name, version));
    return members;
}

// One row whose member attribute carries all texts as a multi-valued answer, keyed by function and
// package name so that each request gets its own listing.
PlmServerData::Entry Answer(const char* package, const std::vector<std::string>& members) {
    PlmServerData::Entry entry;
    entry.function = "print_pack";
    entry.name = package;
    entry.rows.push_back({{"member", PlmAnswerValue{true, members}}});
    return entry;
}

// What the callback reported for one procedure, with the unsigned char flags turned into bool.
struct Observed {
    std::string versions;
    bool required = false;
    std::string used;
    bool compatible = false;
    bool newer = false;
};
// Global because the callback is a plain function pointer and cannot carry a fixture. It is keyed
// by name, so a second report for the same name replaces the first.
std::map<std::string, Observed> gObserved;
int Observe(const char* name, const char* versions, unsigned char required, const char* used,
            unsigned char compatible, unsigned char newer) {
    gObserved[name] = {versions, required != 0, used, compatible != 0, newer != 0};
    return 0;
}

// The check against the loopback server, which lists the packages as each test sets them.
class ProcedureLevelCheck : public ::testing::Test {
protected:
    // Removes the callback so that it does not outlive the test that installed it.
    void TearDown() override { SetYKWProcedureCB(nullptr); }

    // Runs the check; the failed checks it reported are kept in failed.
    HRESULT Check(const std::vector<std::string>& ivyr,
                  std::optional<std::vector<std::string>> udo = std::nullopt) {
        PlmServerData data;
        // Leaving udo out lists the whole package, whereas an empty vector answers with no member
        // at all; the optional keeps these two cases apart.
        data.Add(Answer("UDOProcedures", udo ? *udo : Listing("UDOProcedures")));
        data.Add(Answer("iVYRProcedures", ivyr));
        // Each run gets a new server, so Requests() holds the calls of the latest Check alone.
        server = std::make_unique<PlmTestServer>(std::move(data));
        EXPECT_TRUE(server->Start());
        // Sessions are cleared before the connection is pointed at the new server, since its root
        // can differ from that of the previous run.
        QexIvdAsyncServices::ClearSessions();
        EXPECT_EQ(
            QexIvdAsyncServices::UpdateConnectionParameters(QexBinary(), "PLM1", server->Root() + "/", ""),
            S_OK);
        gObserved.clear();
        SetYKWProcedureCB(&Observe);
        // The capture has to be alive while the check runs, as it is the source of the failed
        // conditions copied below.
        QexCheckCapture capture;
        const HRESULT hr = P::CheckProceduresVersion();
        failed.clear();
        for (const QexCheckRecord& record : capture.Failed())
            failed.push_back(record.condition);
        return hr;
    }
    // Counts the messages that start with kLevelMessage: rfind with position 0 can match only at
    // the beginning, and each match adds 1.
    int LevelMessages() const {
        int n = 0;
        for (const std::string& text : failed)
            n += text.rfind(kLevelMessage, 0) == 0;
        return n;
    }

    std::unique_ptr<PlmTestServer> server;
    std::vector<std::string> failed;
};

TEST_F(ProcedureLevelCheck, AsksEachPackageInNameOrderAndUsesTheListedVersions) {
    // Before the first check the level is not known, which gives E_FAIL even though the table
    // already names 2.3.0.
    EXPECT_EQ(P::IsProcedureVersionGE(P::query_bus, 2, 3, 0), E_FAIL);
    ASSERT_EQ(Check(Listing("iVYRProcedures")), S_OK);
    EXPECT_TRUE(failed.empty());

    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 2u);
    // In byte order upper-case letters come before lower-case ones, which puts UDOProcedures ahead
    // of iVYRProcedures.
    const char* packages[] = {"UDOProcedures", "iVYRProcedures"};
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(requests[i].calls.size(), 1u);
        const PlmServerCall& call = requests[i].calls[0];
        EXPECT_EQ(call.function, "print_pack");
        EXPECT_EQ(call.Param("name"), packages[i]);
        EXPECT_EQ(call.Param("label"), "package");
        EXPECT_EQ(call.Param("select"), "[\"member\"]");
    }

    EXPECT_EQ(P::GetUsedVersion(P::query_bus), "2.3.0");
    const P::Procedure row = P::GetProcedure(P::query_bus);
    EXPECT_TRUE(row.Offered && row.Compatible && !row.Newer);
    EXPECT_TRUE(P::GetInstance().IsProcedureAvailable(QexxZUQProcedure("query_bus", 2, 3, 0)) == S_OK);
    // The used version is 2.3.0. Level 2.2.9 is met because minor 3 against 2 decides before the
    // patch is looked at, while 2.3.1 fails on the patch alone.
    const struct {
        int major, minor, patch;
        HRESULT expected;
    } levels[] = {{2, 3, 0, S_OK}, {2, 3, 1, S_FALSE}, {2, 2, 9, S_OK}, {3, 0, 0, S_FALSE}};
    for (const auto& level : levels)
        EXPECT_EQ(P::IsProcedureVersionGE(P::query_bus, level.major, level.minor, level.patch),
                  level.expected)
            << level.major << "." << level.minor << "." << level.patch;

    // A procedure that is not required and not listed: no version, and the level is not known.
    EXPECT_EQ(P::GetUsedVersion(P::vc_query_bus), "0.0.0");
    // After a check, E_NOTIMPL stands for a procedure without a used version, distinct from
    // S_FALSE for a level that is too low.
    EXPECT_EQ(P::IsProcedureVersionGE(P::vc_query_bus, 1, 0, 0), E_NOTIMPL);
    // The observer saw every row of both packages.
    EXPECT_EQ(gObserved.size(), static_cast<std::size_t>(P::ProcedureCount));
    EXPECT_EQ(gObserved["query_bus"].used, "2.3.0");
    EXPECT_TRUE(gObserved["query_bus"].compatible && gObserved["query_bus"].required);
    EXPECT_EQ(gObserved["vc_query_bus"].used, "0.0.0");
}

// With 2.4.0 as the only offer against a needed 2.3.0, the row is marked offered and newer but not
// compatible, and the used version falls back to 0.0.0.
TEST_F(ProcedureLevelCheck, OnlyANewerVersionFailsTheCheckWithTheLevelExpected) {
    EXPECT_EQ(Check(Listing("iVYRProcedures", {{"query_bus", {"2.4.0"}}})), E_FAIL);
    const P::Procedure row = P::GetProcedure(P::query_bus);
    EXPECT_TRUE(row.Offered && row.Newer && !row.Compatible);
    EXPECT_EQ(P::GetUsedVersion(P::query_bus), "0.0.0");
    ASSERT_EQ(LevelMessages(), 1);
    EXPECT_NE(std::find(failed.begin(), failed.end(), kLevelMessage + "query_bus expected with level 2.3.0"),
              failed.end());
}

TEST_F(ProcedureLevelCheck, TheMatchingVersionIsUsedWhateverTheOrderOfANewerOne) {
    // Both orders are tried so that neither the first nor the last listed version can win by
    // position; the newer one still sets the Newer flag.
    for (const auto& versions : {std::vector<std::string>{"2.3.0", "2.4.0"}, {"2.4.0", "2.3.0"}}) {
        EXPECT_EQ(Check(Listing("iVYRProcedures", {{"query_bus", versions}})), S_OK) << versions[0];
        EXPECT_EQ(P::GetUsedVersion(P::query_bus), "2.3.0") << versions[0];
        const P::Procedure row = P::GetProcedure(P::query_bus);
        EXPECT_TRUE(row.Compatible && row.Newer) << versions[0];
    }
}

TEST_F(ProcedureLevelCheck, OlderVersionsAndMalformedMembersAreNotUsed) {
    // query_bus 2.2.9 is below the level the client needs; of query_path only the client's own patch
    // serves; texts without a version or without a name are skipped.
    std::vector<std::string> members =
        Listing("iVYRProcedures", {{"query_bus", {"2.2.9"}}, {"query_path", {"2.2.0", "2.2.1"}}});
    // In order: no version, a version of one number, a text whose first eight characters swallow
    // the name, and a prefix followed by an empty name.
    for (const char* bad : {"iVYRProcquery_bus", "iVYRProcquery_bus.2", "short.2.3.0", "iVYRProc.2.3.0"})
        members.push_back(bad);
    EXPECT_EQ(Check(members), E_FAIL);
    EXPECT_EQ(P::GetUsedVersion(P::query_bus), "0.0.0");
    EXPECT_TRUE(P::GetProcedure(P::query_bus).Offered);
    EXPECT_FALSE(P::GetProcedure(P::query_bus).Compatible);
    EXPECT_EQ(P::GetUsedVersion(P::query_path), "2.2.1");
    // Only query_bus is reported; the malformed texts add no level message of their own.
    EXPECT_EQ(LevelMessages(), 1);
}

// An empty version list removes a procedure from the listing. The message names expand_bus only,
// yet the check goes on through the remaining rows, so the observer still receives every one of
// them.
TEST_F(ProcedureLevelCheck, TwoMissingRequiredProceduresGiveOneMessage) {
    EXPECT_EQ(Check(Listing("iVYRProcedures", {{"expand_bus", {}}, {"query_bus", {}}})), E_FAIL);
    ASSERT_EQ(LevelMessages(), 1);
    EXPECT_NE(std::find(failed.begin(), failed.end(), kLevelMessage + "expand_bus expected with level 2.2.0"),
              failed.end());
    EXPECT_EQ(gObserved.size(), static_cast<std::size_t>(P::ProcedureCount));
    EXPECT_FALSE(gObserved["query_bus"].compatible);
    EXPECT_FALSE(P::GetProcedure(P::query_bus).Offered);
}

TEST_F(ProcedureLevelCheck, AFailingPackageStopsTheCheck) {
    // UDOProcedures comes first: its failure leaves iVYRProcedures unasked.
    EXPECT_EQ(Check(Listing("iVYRProcedures"), std::vector<std::string>{}), E_FAIL);
    EXPECT_EQ(server->Requests().size(), 1u);
    EXPECT_EQ(LevelMessages(), 1);
    // The package that was asked loses its used version, while query_bus, in the package never
    // reached, keeps the one it was loaded with.
    EXPECT_EQ(P::GetUsedVersion(P::getOOTBProcedures), "0.0.0");
    EXPECT_EQ(P::GetUsedVersion(P::query_bus), "2.3.0"); // as loaded
}

TEST_F(ProcedureLevelCheck, AnUnreadableAnswerKeepsTheUsedVersionsAndPasses) {
    PlmTestServer failing;
    ASSERT_TRUE(failing.Start());
    failing.SetFault(PlmTestServer::Fault::ServerError);
    QexIvdAsyncServices::ClearSessions();
    ASSERT_EQ(QexIvdAsyncServices::UpdateConnectionParameters(QexBinary(), "PLM1", failing.Root() + "/", ""),
              S_OK);
    EXPECT_EQ(P::CheckProceduresVersion(), S_OK);
    EXPECT_EQ(P::GetUsedVersion(P::query_bus), "2.3.0");
    // Starting from -1, outputs left unwritten would sum to -3, so a sum of 0 shows that the call
    // filled them.
    int major = -1, minor = -1, patch = -1;
    P::GetUsedVersion(P::query_bus, major, minor, patch);
    EXPECT_EQ(major + minor + patch, 0);
    // Even level 0.0.0 is not confirmed, because no version was established by this check.
    EXPECT_EQ(P::IsProcedureVersionGE(P::query_bus, 0, 0, 0), E_NOTIMPL);
}

// With the switch set the check returns S_OK without a request, and the level query answers E_FAIL
// just as it does before any check.
TEST(ProcedureLevelCheckSwitch, WithoutProcedureControlNothingIsAsked) {
    ASSERT_TRUE(QexEnvOverride::Set("PLMNoProcedureCtrl", "1"));
    PlmTestServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_EQ(QexIvdAsyncServices::UpdateConnectionParameters(QexBinary(), "PLM1", server.Root() + "/", ""),
              S_OK);
    EXPECT_EQ(P::CheckProceduresVersion(), S_OK);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(P::IsProcedureVersionGE(P::query_bus, 2, 0, 0), E_FAIL);
    EXPECT_EQ(P::GetUsedVersion(P::query_bus), "2.3.0");
}

} // namespace
