// Relation filters and expand handlers given path types and semantic relations of a real dictionary.
#include <gtest/gtest.h>

#include <type_traits>

#include <havrel/QexPLMExpandResultHandlerExtendedAdapter.h>
#include <havrel/QexPLMFilterRelationAdapter.h>
#include <qex/HQMIDicMgr.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexDicTesting.h>
#include <qex/QexPLMPathTypeH.h>
#include <qex/QexPLMSemanticRelation.h>

namespace {

struct Relation : QexPLMFilterRelationAdapter {
    HRESULT GetRelationType(QexPLMType**) override { return S_OK; }
};
struct Handler : QexPLMExpandResultHandlerExtendedAdapter {};

TEST(PathTypeQualities, PathTypeHandlesAreLeftToTheProvider) {
    // The smallest dictionary that serves: package P with the single path type SR. It has to be
    // installed before the manager is asked for SR, and it is uninstalled at the end so that later
    // tests do not find it.
    ASSERT_TRUE(QexDicTesting::InstallJson(nlohmann::ordered_json::parse(
        R"({"packages": [{"name": "P", "pathTypes": [{"name": "SR", "semanticRelation": ["SemanticRelation", "r", "s"]}]}]})")));
    HQMIDicMgr_var mgr;
    ASSERT_TRUE(SUCCEEDED(GetHQMIDicMgr(mgr.Out())));
    HQMIDicPathType_var pathType;
    ASSERT_TRUE(SUCCEEDED(mgr->GetPathType(QexUnicodeString("SR"), pathType.Out())));
    QexCheckCapture checks; // no provider is connected while the path type reads its attributes
    const QexPLMPathTypeH handle(pathType.Get());
    ASSERT_FALSE(handle.IsNull());
    // The identifier is the first entry of the semanticRelation array, not the path type's name
    // SR.
    EXPECT_EQ(handle.GetId(), QexUloKeyString("SemanticRelation"));

    auto* relation = new Relation;
    QexIPLMFilterRelation* itf = relation;
    EXPECT_EQ(itf->AddFilterRelationQuality(handle), E_NOTIMPL);
    QexUloArray<QexPLMPathTypeH> listed;
    listed.Append(handle);
    // The list goes in with one handle, so the size of 1 afterwards shows that the call neither
    // cleared nor extended it.
    EXPECT_EQ(itf->ListFilterRelationQuality(listed), E_NOTIMPL);
    EXPECT_EQ(listed.Size(), 1);
    relation->Release();

    auto* handler = new Handler;
    const QexPLMSemanticRelation crossed(QexPLMID(), {QexPLMTypeId(QexPLMTypeId_ClassifAny, "SR"), "r", "s"});
    // The handler is given the copy, after the comparison has shown that copying keeps the
    // content.
    const QexPLMSemanticRelation copy = crossed;
    EXPECT_EQ(copy, crossed);
    EXPECT_EQ(handler->SRCrossed(QexPLMID(), copy), E_NOTIMPL);
    handler->Release();
    QexDicTesting::Uninstall();
}

} // namespace
