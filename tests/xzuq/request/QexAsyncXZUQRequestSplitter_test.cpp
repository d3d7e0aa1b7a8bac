#include <gtest/gtest.h>

#include <vector>

#include <qex/QexUloSR.h>

#include <havrel/QexAsyncXZUQRequest.h>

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
        for (int i = 1; i <= instruction.MultiRequests.Size(); ++i)
            parts.push_back(instruction.MultiRequests[i].GetObjectIdsList().Size());
        if (instruction.Mode != xZUQRequest::MultiRequests)
            parts.push_back(-instruction.GetObjectIdsList().Size()); // a whole instruction, not cut
        shape.push_back(parts);
    }
    return shape;
}

TEST(QexAsyncXZUQRequestSplitter, CutsFullPartsWhileFillingThenTheRest) {
    auto request = Logical(Query(xZUQRequest::Bus, 10000));
    EXPECT_TRUE(request->IsEnoughElements());
    EXPECT_EQ(Cut(*request, false), (std::vector<std::vector<int>>{{3060}, {3060}, {3060}}));
    EXPECT_FALSE(request->IsEnoughElements());
    EXPECT_EQ(request->GetInstruction().GetObjectIdsList().Size(), 820);
    EXPECT_EQ(Cut(*request, true), (std::vector<std::vector<int>>{{820}}));
    EXPECT_EQ(request->GetInstruction().GetObjectIdsList().Size(), 0);
    EXPECT_TRUE(Cut(*request, true).empty());
}

TEST(QexAsyncXZUQRequestSplitter, FinalPartsAreBalanced) {
    auto request = Logical(Query(xZUQRequest::Bus, 7000));
    EXPECT_EQ(Cut(*request, true), (std::vector<std::vector<int>>{{2334}, {2333}, {2333}}));
}

TEST(QexAsyncXZUQRequestSplitter, ASearchGoesWhole) {
    auto request = Logical(Query(xZUQRequest::Bus, 5000, xZUQRequest::Search));
    EXPECT_EQ(Cut(*request, true), (std::vector<std::vector<int>>{{-5000}}));
    EXPECT_EQ(Cut(*request, false).size(), 1u); // on every call
}

TEST(QexAsyncXZUQRequestSplitter, SmallInstructionsOfSeveralKindsShareOneRequest) {
    Args multi;
    multi.Mode = xZUQRequest::MultiRequests;
    multi.MultiRequests.Append(Query(xZUQRequest::Bus, 100));
    multi.MultiRequests.Append(Query(xZUQRequest::Conn, 50));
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

} // namespace
