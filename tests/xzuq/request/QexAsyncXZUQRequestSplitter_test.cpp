/*
 * Checks how a logical request is cut into physical sub-requests, both while elements still arrive
 * and at the final call. Logical wraps an instruction, and Cut calls GetSubRequests and reduces
 * the result to a table of identifier counts. A cut takes identifiers out of the logical request,
 * so successive calls on one request continue where the last stopped. Queries go out in parts of
 * at most 3060 identifiers, a search goes whole, and path identifiers move into the where clause.
 */
#include <gtest/gtest.h>

#include <vector>

#include <qex/QexCheckCapture.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexUloSR.h>

#include <havrel/QexAsyncXZUQRequest.h>
#include <havrel/QexAsyncXZUQStreamer.h>

namespace {

using xZUQRequest::Args;

Args Query(xZUQRequest::EType type, int ids, xZUQRequest::EMode mode = xZUQRequest::Query) {
    Args a;
    a.Mode = mode;
    a.Type = type;
    for (int i = 0; i < ids; ++i)
        a.ModifyObjectIdsList().Ids.Append(QexUuid());
    return a;
}

QexUloSR<QexAsyncXZUQRequest> Logical(const Args& instruction) {
    QexAsyncXZUQRequest::Params params;
    params.instruction = instruction;
    QexUloSR<QexAsyncXZUQRequest> request;
    // The false argument makes the request logical, one that is cut and not posted itself; the
    // sub-requests made from it report IsPhysical.
    request.Attach(new QexAsyncXZUQRequest(params, false, QexAsyncAnswer_TCL, 1));
    return request;
}

// The sub-requests' instructions: per sub-request, the identifier count of each of its parts.
std::vector<std::vector<int>> Cut(QexAsyncXZUQRequest& request, bool final) {
    std::vector<QexAsyncHttpRequest*> made;
    EXPECT_EQ(request.GetSubRequests(made, final), S_OK);
    std::vector<std::vector<int>> shape;
    for (QexAsyncHttpRequest* r : made) {
        QexUloSR<QexAsyncHttpRequest> held;
        held.Attach(r); // the engine's reference
        const Args& instruction = static_cast<QexAsyncXZUQRequest*>(r)->GetInstruction();
        EXPECT_TRUE(r->IsPhysical());
        std::vector<int> parts;
        // The list classes here count from 1, unlike the std::vector that holds the sub-requests.
        for (int i = 1; i <= instruction.MultiRequests.Size(); ++i)
            parts.push_back(instruction.MultiRequests[i].GetObjectIdsList().Size());
        // A cut part arrives wrapped as MultiRequests. An instruction passed on whole keeps its
        // own mode and is entered as a negative count, so {-5000} cannot be mistaken for a part of
        // 5000.
        if (instruction.Mode != xZUQRequest::MultiRequests)
            parts.push_back(-instruction.GetObjectIdsList().Size()); // a whole instruction, not cut
        shape.push_back(parts);
    }
    return shape;
}

TEST(QexAsyncXZUQRequestSplitter, CutsFullPartsWhileFillingThenTheRest) {
    auto request = Logical(Query(xZUQRequest::Bus, 10000));
    EXPECT_TRUE(request->IsEnoughElements());
    // Only full parts leave before the end: 3 x 3060 = 9180, and the other 820 stay in the request
    // until the final call.
    EXPECT_EQ(Cut(*request, false), (std::vector<std::vector<int>>{{3060}, {3060}, {3060}}));
    EXPECT_FALSE(request->IsEnoughElements());
    EXPECT_EQ(request->GetInstruction().GetObjectIdsList().Size(), 820);
    EXPECT_EQ(Cut(*request, true), (std::vector<std::vector<int>>{{820}}));
    EXPECT_EQ(request->GetInstruction().GetObjectIdsList().Size(), 0);
    // With the identifiers used up, another final call makes no request, so nothing is sent twice.
    EXPECT_TRUE(Cut(*request, true).empty());
}

TEST(QexAsyncXZUQRequestSplitter, FinalPartsAreBalanced) {
    auto request = Logical(Query(xZUQRequest::Bus, 7000));
    // 7000 needs three parts of at most 3060. The final cut shares them out, 7000 / 3 = 2333 with
    // 1 over for the first part, instead of leaving a short last part of 880.
    EXPECT_EQ(Cut(*request, true), (std::vector<std::vector<int>>{{2334}, {2333}, {2333}}));
}

TEST(QexAsyncXZUQRequestSplitter, ASearchGoesWhole) {
    auto request = Logical(Query(xZUQRequest::Bus, 5000, xZUQRequest::Search));
    EXPECT_TRUE(request->IsEnoughElements());
    // While elements still arrive nothing is sent, however often the engine asks: the search goes once.
    EXPECT_TRUE(Cut(*request, false).empty());
    EXPECT_TRUE(Cut(*request, false).empty());
    EXPECT_EQ(Cut(*request, true), (std::vector<std::vector<int>>{{-5000}}));
}

TEST(QexAsyncXZUQRequestSplitter, SmallInstructionsOfSeveralKindsShareOneRequest) {
    Args multi;
    multi.Mode = xZUQRequest::MultiRequests;
    multi.MultiRequests.Append(Query(xZUQRequest::Bus, 100));
    multi.MultiRequests.Append(Query(xZUQRequest::Conn, 50));
    // No identifiers, so this one must not appear in the shared request: the expected shape has
    // two parts, not three.
    multi.MultiRequests.Append(Query(xZUQRequest::Bus, 0));
    auto request = Logical(multi);
    EXPECT_FALSE(request->IsEnoughElements());
    EXPECT_TRUE(Cut(*request, false).empty());
    EXPECT_EQ(Cut(*request, true), (std::vector<std::vector<int>>{{100, 50}}));
}

TEST(QexAsyncXZUQRequestSplitter, OneLargeInstructionAmongSmallOnes) {
    Args multi;
    multi.Mode = xZUQRequest::MultiRequests;
    multi.MultiRequests.Append(Query(xZUQRequest::Bus, 4000));
    multi.MultiRequests.Append(Query(xZUQRequest::Conn, 10));
    auto request = Logical(multi);
    EXPECT_TRUE(request->IsEnoughElements());
    // One live part of the large one; what is left of both goes together at the end.
    EXPECT_EQ(Cut(*request, false), (std::vector<std::vector<int>>{{3060}}));
    EXPECT_EQ(Cut(*request, true), (std::vector<std::vector<int>>{{940, 10}}));
}

// Paths under the last identifier and its role: the identifiers travel in the where clause.
TEST(QexAsyncXZUQRequestSplitter, PathPartsOnLastIdentifierAndRole) {
    // Set before the request is built and cut, so that the cut takes the clause form checked
    // below.
    ASSERT_TRUE(QexEnvOverride::Set("PLMX_LASTPIDAndRole", ""));
    Args path = Query(xZUQRequest::Path, 2);
    path.PathOption = 3;
    path.PathRoles = {QexString("Owner")};
    auto request = Logical(path);
    std::vector<QexAsyncHttpRequest*> made;
    ASSERT_EQ(request->GetSubRequests(made, true), S_OK);
    ASSERT_EQ(made.size(), 1u);
    // Keeps the sub-request alive, since part below is a reference into its instruction.
    QexUloSR<QexAsyncHttpRequest> held;
    held.Attach(made[0]);
    const Args& part = static_cast<QexAsyncXZUQRequest*>(made[0])->GetInstruction().MultiRequests[1];
    // The expected text is built from the original identifiers, each paired with the role by a bar
    // and the pairs joined by commas.
    const std::string a = QexAsyncXZUQStreamer::GetIdText(path.GetObjectIdsList().Ids[1]).str();
    const std::string b = QexAsyncXZUQStreamer::GetIdText(path.GetObjectIdsList().Ids[2]).str();
    EXPECT_EQ(part.WhereClause.str(),
              "(attribute[LastPIDAndRole] matchlist '" + a + "|Owner," + b + "|Owner''')");
    // The role and the identifiers are now in the clause, so the part must not carry them a second
    // time.
    EXPECT_EQ(part.PathRoles.Size(), 0);
    EXPECT_EQ(part.GetObjectIdsList().Size(), 0);

    // A role holding a quote or a delimiter would change the clause: the cut fails.
    for (const char* role : {"it's", "a,b", "a|b"}) {
        // Declared inside the loop so that each role is judged on a capture of its own.
        QexCheckCapture checks;
        path.PathRoles = {QexString(role)};
        auto refused = Logical(path);
        std::vector<QexAsyncHttpRequest*> none;
        EXPECT_EQ(refused->GetSubRequests(none, true), E_FAIL) << role;
        EXPECT_TRUE(none.empty()) << role;
        EXPECT_FALSE(checks.Failed().empty()) << role;
    }
}

} // namespace
