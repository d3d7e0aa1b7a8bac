/*
 * Checks the repository operations of the request services against a loopback server that gives
 * canned answers. Data writes those answers and Serve starts a server with them and connects to
 * it; each test then calls the operations and reads back their results and what the server
 * received. One test looks at the request objects alone and needs no server. The others cover
 * complete answers, partial or surplus ones, and the session read, which goes out as a plain GET.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <qex/QexAsyncEngineTesting.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexUloHex.h>

#include <havrel/QexAsyncXZUQUtils.h>
#include <havrel/QexPLMAsyncRequestServices.h>
#include <havrel/QexXZUQRequestRepositoryBranch.h>
#include <havrel/QexXZUQRequestRepositoryCheckout.h>
#include <havrel/QexXZUQRequestRepositoryCommit.h>
#include <havrel/QexXZUQRequestRepositoryInit.h>

#include <plmtest/PlmTestServer.h>

#include "LoopbackPlm1.h"

namespace {

// Three different identifiers of 32 hexadecimal digits, so a result that mixes up repository,
// branch and object fields fails its comparison.
constexpr const char* kRepo = "0123456789ABCDEF0123456789ABCDEF";
constexpr const char* kBranch = "FEDCBA9876543210FEDCBA9876543210";
constexpr const char* kOther = "00000000000000000000000000000007";

// The answers of one repository, as the server would give them.
std::string Data(bool oneIdentifier) {
    const std::string r = kRepo, b = kBranch, o = kOther;
    // The flag removes output1, the branch identifier, so that repository creation gets half of
    // its answer.
    const std::string init = oneIdentifier ? R"({"output0": ")" + r + "\"}"
                                           : R"({"output0": ")" + r + R"(", "output1": ")" + b + "\"}";
    // One well-formed branch definition, used again below in the checkin, commit and session
    // answers.
    const std::string def =
        R"({"repoId": ")" + r + R"(", "branchId": ")" + b + R"(", "iterationRef": "it-1"})";
    // Some answers are wrong on purpose: checkin returns two definitions where one is expected,
    // and the second commit row has identifiers that are not hexadecimal. The session asked for as
    // "renamed" returns a document that calls itself "other".
    return R"({"answers": [
      {"function": "init_repo", "rows": [)" +
           init + R"(]},
      {"function": "branch", "rows": [{"repoId": ")" +
           r + R"(", "oldBranchId": ")" + b + R"(", "iterationRef": "it-2", "branchId": ")" + o + R"("}]},
      {"function": "checkin", "rows": [)" +
           def + "," + def + R"(]},
      {"function": "commit", "rows": [)" +
           def + R"(, {"repoId": "not an id", "branchId": "x", "iterationRef": "it-3"}]},
      {"function": "checkout", "rows": [{"repoId": ")" +
           r + R"(", "branchId": ")" + b + R"(", "iterationRef": "it-1", "ObjectsId": [")" + o + R"("],
           "ContentsId": [")" +
           r + R"(", ")" + o + R"("]}]},
      {"function": "query_contentid", "rows": [{"physicalId": ")" +
           o + R"(", "contentId": ")" + r + R"("}]},
      {"function": "LoadSession", "session": "Design review/1", "document": {
           "sessionName": "Design review/1", "content": [)" +
           def + R"(]}},
      {"function": "LoadSession", "session": "renamed", "document": {"sessionName": "other", "content": []}}
    ]})";
}

class Repository : public testing::Test {
protected:
    // Called by the tests themselves and not from SetUp, because the answers differ between tests
    // and one test runs without a server.
    void Serve(bool oneIdentifier) {
        PlmServerData data;
        std::string error;
        ASSERT_TRUE(data.Load(Data(oneIdentifier), error)) << error;
        server = std::make_unique<PlmTestServer>(std::move(data));
        ASSERT_TRUE(server->Start());
        ASSERT_EQ(ConnectPlm1To(server->Port()), S_OK);
    }
    void TearDown() override {
        // The pointer is still null in a test that never called Serve.
        if (server)
            server->Stop();
        QexIvdAsyncServices::ClearSessions();
        QexPLMAdapterTesting::Reset();
    }
    static QexUuid Id(const char* hex) {
        QexUuid id = QexUuid::Null();
        QexUlo::HexToUuid(hex, id);
        return id;
    }
    std::unique_ptr<PlmTestServer> server;
    QexPLMAsyncRequestServices services;
};

TEST_F(Repository, RequestsCarryTheirParameters) {
    // The empty content type is left out altogether: only repoName and branchName appear among the
    // parameter names. OperationsReadTheirAnswers passes "CAD" and finds it sent as contentType.
    const QexXZUQRequestRepositoryInit init("Parts", "", "main");
    EXPECT_EQ(init.GetType(), init_repo);
    EXPECT_EQ(init.ParamNames, (QexUloArray<QexUnicodeString>{"repoName", "branchName"}));
    EXPECT_EQ(init.OutputCount, 2);
    RepositoryBranchDef source;
    source.repoId = Id(kRepo);
    source.branchId = Id(kBranch);
    source.iterationRef = "it-1";
    const QexXZUQRequestRepositoryBranch branch(source, "fix", "bugfix");
    EXPECT_EQ(branch.ParamNames,
              (QexUloArray<QexUnicodeString>{"repoId", "branchId", "iterationRef", "branchName", "intent"}));
    // Names and values are parallel arrays matched by position, so the order checked here must be
    // that of the names above, with identifiers written as plain hexadecimal digits.
    EXPECT_EQ(branch.ParamValues, (QexUloArray<QexUnicodeString>{kRepo, kBranch, "it-1", "fix", "bugfix"}));
    QexUloArray<RepositoryBranchDef> defs;
    defs.Append(source);
    const QexXZUQRequestRepositoryCheckout checkout(defs);
    const QexXZUQRequestRepositoryCommit commit(defs);
    EXPECT_EQ(checkout.StructParamName, "branches");
    EXPECT_EQ(commit.StructParamName, "iterations");
    QexUloAny first;
    // Elements count from 1. Commit and checkout are built from the same definition but write
    // different numbers of its fields.
    ASSERT_EQ(commit.StructParamValue.GetElement(1, first), S_OK);
    EXPECT_EQ(first.GetMapItemCount(), 5); // every field
    ASSERT_EQ(checkout.StructParamValue.GetElement(1, first), S_OK);
    EXPECT_EQ(first.GetMapItemCount(), 3); // identifiers and the stamp
}

TEST_F(Repository, OperationsReadTheirAnswers) {
    Serve(false);
    RepositoryBranchDef created;
    ASSERT_EQ(services.RepositoryInit("Parts", "CAD", "main", created), S_OK);
    // The two identifiers come from output0 and output1 of the answer, in that order.
    EXPECT_EQ(created.repoId, Id(kRepo));
    EXPECT_EQ(created.branchId, Id(kBranch));
    const auto posted = server->Requests();
    ASSERT_EQ(posted.size(), 1u);
    ASSERT_EQ(posted[0].calls.size(), 1u);
    const PlmServerCall& call = posted[0].calls[0];
    EXPECT_EQ(call.function, "init_repo");
    EXPECT_EQ(call.Param("contentType"), "CAD");

    RepositoryBranchDef branched;
    // Uses the definition that the creation above has just filled as its source, so this step
    // depends on the one before. The result carries the new branch identifier and not the answer's
    // oldBranchId.
    ASSERT_EQ(services.RepositoryBranch(created, "fix", "bugfix", branched), S_OK);
    EXPECT_EQ(branched.branchId, Id(kOther));
    EXPECT_EQ(branched.iterationRef, "it-2");

    QexUloArray<RepositoryCheckoutResult> results;
    ASSERT_EQ(services.RepositoryCheckout(QexUloArray<RepositoryBranchDef>{created}, results), S_OK);
    ASSERT_EQ(results.Size(), 1);
    // One result per answer row. The sizes follow the row's arrays: one entry in ObjectsId and two
    // in ContentsId.
    EXPECT_EQ(results[1].objectIds.Size(), 1);
    EXPECT_EQ(results[1].contentIds.Size(), 2);

    QexUloArray<RepositoryItemDef> items;
    // Asks for the content of a physical identifier; the answer pairs kOther with kRepo, which is
    // the value checked below.
    ASSERT_EQ(services.RepositoryGetContentid(QexUloArray<QexUuid>{Id(kOther)}, items), S_OK);
    ASSERT_EQ(items.Size(), 1);
    EXPECT_EQ(items[1].contentId, Id(kRepo));
}

TEST_F(Repository, PartialOrUnexpectedAnswersFail) {
    // With one identifier in the creation answer, RepositoryInit has no branch to return and must
    // fail instead of giving a half-filled definition.
    Serve(true);
    QexCheckCapture checks;
    RepositoryBranchDef created;
    EXPECT_EQ(services.RepositoryInit("Parts", "", "main", created), E_FAIL); // one identifier
    RepositoryCheckinInput input;
    input.branch.repoId = Id(kRepo);
    input.branch.branchId = Id(kBranch);
    RepositoryBranchDef checkedIn;
    // A surplus answer has its own code: two definitions for one checkin give E_UNEXPECTED, while
    // incomplete or unreadable answers give E_FAIL.
    EXPECT_EQ(services.RepositoryCheckin(input, checkedIn), E_UNEXPECTED); // two definitions
    QexUloArray<RepositoryBranchDef> commits;
    // One of the two rows does not read: the list is partial.
    EXPECT_EQ(services.RepositoryCommit(QexUloArray<RepositoryBranchDef>{input.branch}, commits), E_FAIL);
}

TEST_F(Repository, ASessionIsReadFromTheSessionService) {
    Serve(false);
    // Empties the engine's record first, so the counts below cover this one call.
    QexAsyncEngineTesting::ClearRecord();
    QexUloArray<RepositoryBranchDef> branches;
    ASSERT_EQ(services.RepositoryLoadSession("Design review/1", branches), S_OK);
    ASSERT_EQ(branches.Size(), 1);
    EXPECT_EQ(branches[1].repoId, Id(kRepo));
    EXPECT_EQ(branches[1].branchId, Id(kBranch));
    EXPECT_EQ(branches[1].iterationRef, "it-1");
    // One logical task of its own (none left behind unstarted), a web-service read: no body, the name
    // one path segment.
    const auto record = QexAsyncEngineTesting::GetRecord();
    ASSERT_EQ(record.logicalTasks.size(), 1u);
    EXPECT_EQ(record.logicalTasks[0].name, "xZUQ_LoadSession");
    // The session read goes around the request builder, unlike a bus query, so no builder may be
    // recorded.
    EXPECT_TRUE(record.builders.empty());
    ASSERT_EQ(record.physicalTasks.size(), 1u);
    EXPECT_EQ(record.physicalTasks[0].requestKind, 12);
    const auto received = server->Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    // The space becomes %20 and the slash %2F. With a bare slash, "Design review/1" would be read
    // as two path segments and name another resource.
    EXPECT_EQ(received[0].target, "/ovandel/resources/zuvadoVersioning/sessions/Design%20review%2F1");
    EXPECT_TRUE(received[0].body.empty());

    QexCheckCapture checks;
    // Two ways to fail: "renamed" has an answer whose document carries another session name, and
    // "unknown" has no answer at all.
    for (const char* failing : {"renamed", "unknown"}) {
        // Emptied before each call, because the successful load left one branch here; the size
        // check then shows that a failed load adds nothing.
        branches = QexUloArray<RepositoryBranchDef>{};
        EXPECT_EQ(services.RepositoryLoadSession(failing, branches), E_FAIL) << failing;
        EXPECT_EQ(branches.Size(), 0) << failing;
    }
    // Repeats the name that loaded correctly above, so the only cause of failure left is the
    // malformed response body.
    server->SetFault(PlmTestServer::Fault::InvalidJson);
    EXPECT_EQ(services.RepositoryLoadSession("Design review/1", branches), E_FAIL);
}

} // namespace
