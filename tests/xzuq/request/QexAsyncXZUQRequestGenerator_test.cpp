/*
 * Checks how an instruction is divided into sub-requests by the number of its instructions and by
 * its weight, which is identifiers times selects. The helpers build instructions of a chosen size,
 * and Generate runs the generator on them and reduces the result to identifier counts. The
 * generator takes the instruction by pointer and moves identifiers out of it, so the weight and
 * the counts have to be read before the final call.
 */
#include <gtest/gtest.h>

#include <vector>

#include <qex/QexUloSR.h>

#include <havrel/QexAsyncXZUQRequest.h>
#include <havrel/QexAsyncXZUQRequestGenerator.h>

namespace {

using xZUQRequest::Args;

Args Query(int ids, int selects) {
    Args a;
    a.Mode = xZUQRequest::Query;
    a.Type = xZUQRequest::Bus;
    for (int i = 0; i < ids; ++i)
        a.ModifyObjectIdsList().Ids.Append(QexUuid());
    // The names differ (attribute0, attribute1 and so on) because Select holds a set, where equal
    // names would count once and lower the weight.
    for (int s = 0; s < selects; ++s)
        a.Select.Set.Insert(QexUnicodeString("attribute" + std::to_string(s)));
    return a;
}

Args Multi(int count, int ids, int selects) {
    Args m;
    m.Mode = xZUQRequest::MultiRequests;
    for (int i = 0; i < count; ++i)
        m.MultiRequests.Append(Query(ids, selects));
    return m;
}

// Identifier count of each sub-request.
std::vector<int> Generate(Args& instruction, bool final) {
    std::vector<QexAsyncHttpRequest*> made;
    EXPECT_EQ(QexAsyncXZUQRequestGenerator(nullptr, &instruction).Generate(made, final), S_OK);
    std::vector<int> counts;
    for (QexAsyncHttpRequest* r : made) {
        QexUloSR<QexAsyncHttpRequest> held;
        // Takes over the raw pointer the generator returned, so the sub-request is released at the
        // end of each pass, after its count is read.
        held.Attach(r);
        counts.push_back(static_cast<QexAsyncXZUQRequest*>(r)->GetInstruction().OidsCount());
    }
    return counts;
}

TEST(QexAsyncXZUQRequestGenerator, CutsByInstructionsAndWeight) {
    Args six = Multi(6, 10, 1);
    EXPECT_EQ(QexAsyncXZUQRequestGenerator::InstructionCount(six), 6);
    EXPECT_EQ(QexAsyncXZUQRequestGenerator::Weight(six), 60);
    EXPECT_EQ(QexAsyncXZUQRequestGenerator::RequestCount(six), 2);
    EXPECT_TRUE(QexAsyncXZUQRequestGenerator::IsEnoughElements(six));
    // Having enough elements is not a reason to send here: without the final flag nothing is made
    // and the instruction keeps its 60 identifiers for the next call.
    EXPECT_TRUE(Generate(six, false).empty());
    const std::vector<int> counts = Generate(six, true);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0] + counts[1], 60);
    EXPECT_EQ(QexAsyncXZUQRequestGenerator::Weight(six), 0); // every identifier handed out

    // One heavy instruction is cut by weight: 40,000 identifiers x 1 select over 30,000 per request.
    Args heavy = Query(40000, 1);
    EXPECT_EQ(QexAsyncXZUQRequestGenerator::RequestCount(heavy), 2);
    const std::vector<int> parts = Generate(heavy, true);
    ASSERT_EQ(parts.size(), 2u);
    // 40,000 over 30,000 rounds up to two requests, and the identifiers are shared evenly instead
    // of 30,000 and 10,000.
    EXPECT_EQ(parts[0], 20000);
    EXPECT_EQ(parts[1], 20000);
}

TEST(QexAsyncXZUQRequestGenerator, OnlyInstructionsWithoutIdentifiersGiveNoRequest) {
    // Only the implicit columns asked for: no select text, but the identifiers still go out.
    Args unselected = Query(100, 0);
    // With no select the factor counts as one, 100 x 1; a factor of zero would make this look like
    // an instruction with nothing to send.
    EXPECT_EQ(QexAsyncXZUQRequestGenerator::Weight(unselected), 100);
    EXPECT_EQ(Generate(unselected, true), std::vector<int>{100});
    Args heavyUnselected = Query(40000, 0);
    EXPECT_EQ(Generate(heavyUnselected, true), (std::vector<int>{20000, 20000}));
    Args empty = Query(0, 3);
    EXPECT_EQ(QexAsyncXZUQRequestGenerator::Weight(empty), 0);
    EXPECT_TRUE(Generate(empty, true).empty());
    Args small = Query(3, 2);
    EXPECT_FALSE(QexAsyncXZUQRequestGenerator::IsEnoughElements(small));
    EXPECT_EQ(Generate(small, true), std::vector<int>{3});
}

TEST(QexAsyncXZUQRequestGenerator, AnInstructionHoldingASearchGoesWholeOnce) {
    Args mixed = Multi(6, 10, 1);
    Args search = Query(20, 1);
    search.Mode = xZUQRequest::Search;
    mixed.MultiRequests.Append(search);
    // Without the search, the six queries alone would be cut in two as above. With it the count is
    // 6 x 10 + 20 = 80 in one request.
    EXPECT_EQ(Generate(mixed, true), std::vector<int>{80}); // one request, every identifier in it
}

} // namespace
