// Strong relations of business, relation, instance and cache-instance types, read from the
// dictionary with their targets resolved through the domains.
#include <gtest/gtest.h>

#include "RelationFixture.h"

#include <havrel/QexPLMRelation.h>
#include <havrel/QexPLMStrongRelationshipLoader.h>
#include <qex/QexCheckCapture.h>

namespace {

class QexPLMStrongRelationshipLoaderTest : public RelationFixture {
protected:
    // The names come back in the order of the list, so the comparisons below also fix the order of
    // the relations.
    std::vector<std::string> Relations(const char* type) {
        QexUloList<QexPLMRelation> relations;
        EXPECT_EQ(Type(type)->ListRelations(relations, 0), S_OK) << type;
        return Names(relations);
    }
    // GetRelation hands out a reference, which is given back once the targets are read. If nothing
    // was found, the empty result makes the caller's comparison fail instead of following a null
    // pointer.
    std::vector<std::string> TargetsOf(const char* type, const char* relation) {
        QexString name(relation);
        QexPLMRelation* r = nullptr;
        EXPECT_EQ(Type(type)->GetRelation(&name, RelDirection(0), &r), S_OK) << type << " " << relation;
        if (!r)
            return {};
        std::vector<std::string> targets = Targets(*r);
        r->Release();
        return targets;
    }
};

TEST_F(QexPLMStrongRelationshipLoaderTest, BusinessTypesHaveNone) {
    QexUloList<QexPLMRelation> relations;
    QexListPtrQexPLMRelation* list = nullptr;
    // Asked twice, so that a repeated request is covered as well as the first: neither may add a
    // relation or create a list.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Type("RelBiz")->ListRelations(relations, 0), S_OK);
        EXPECT_EQ(Type("RelBiz")->ListRelations(&list, 0), S_OK);
    }
    EXPECT_EQ(relations.Size(), 0);
    // With no relations the overload that returns a list leaves the pointer null, so callers have
    // to test it before use.
    EXPECT_EQ(list, nullptr);
    EXPECT_FALSE(Type("RelBiz")->HasRelation(QexUnicodeString("V_Owner")));
}

TEST_F(QexPLMStrongRelationshipLoaderTest, CacheInstanceHasItsTwo) {
    QexPLMTypeId id;
    ASSERT_EQ(QexPLMComponentServices::GetMetaDataService()->GetCacheInstanceTypeId(id), S_OK);
    QexPLMType* cache = Type(id);
    ASSERT_NE(cache, nullptr);
    QexUloList<QexPLMRelation> relations;
    ASSERT_EQ(cache->ListRelations(relations, 0), S_OK);
    EXPECT_EQ(Names(relations),
              (std::vector<std::string>{std::string(QexPLMStrongRelationshipId::sIsOwnedBy),
                                        std::string(QexPLMStrongRelationshipId::sIsCacheInstanceOf)}));
    // Preset to 5 so that the 0 must come from the call. It differs from the -1 that stands for
    // any type.
    int count = 5;
    relations[1]->TargetCount(&count);
    EXPECT_EQ(count, 0);
}

TEST_F(QexPLMStrongRelationshipLoaderTest, RelationTypesFromTheirSubClauses) {
    EXPECT_EQ(Relations("RelRel"), (std::vector<std::string>{"from", "to"}));
    EXPECT_EQ(TargetsOf("RelRel", "from"), (std::vector<std::string>{"RelTarget"}));
    // One relation can carry several targets, and their order is part of the result.
    EXPECT_EQ(TargetsOf("RelRel", "to"), (std::vector<std::string>{"RelTarget", "RelTarget2"}));
    // The most derived declaration wins; the others are inherited.
    EXPECT_EQ(TargetsOf("RelRelChild", "from"), (std::vector<std::string>{"RelTarget2"}));
    // RelRelChild replaces only "from"; its "to" is the same pair as on RelRel.
    EXPECT_EQ(TargetsOf("RelRelChild", "to"), (std::vector<std::string>{"RelTarget", "RelTarget2"}));
    // On a relation type the owner and instance identifiers stand for from and to.
    QexPLMRelation* r = nullptr;
    ASSERT_EQ(Type("RelRel")->GetRelation(QexPLMStrongRelationshipId::eV_Owner, r), S_OK);
    EXPECT_EQ(r->GetId(0), QexUloKeyString("from"));
    r->Release();
    // Cleared after the release, so that the old pointer is not handed in again as an output
    // argument.
    r = nullptr;
    ASSERT_EQ(Type("RelRel")->GetRelation(QexPLMStrongRelationshipId::eV_InstanceOf, r), S_OK);
    EXPECT_EQ(r->GetId(0), QexUloKeyString("to"));
    r->Release();
    r = nullptr;
    // An identifier with no counterpart on a relation type fails with E_FAIL, in contrast to the
    // two that are translated.
    EXPECT_EQ(Type("RelRel")->GetRelation(QexPLMStrongRelationshipId::etorel, r), E_FAIL);
    QexString unknown("other");
    QexPLMRelation* none = nullptr;
    {
        QexCheckCapture checks;
        EXPECT_EQ(Type("RelRel")->GetRelation(&unknown, RelDirection(3), &none), E_INVALIDARG);
    }
    EXPECT_TRUE(Type("RelRel")->HasRelation(QexUnicodeString("to")));
    EXPECT_FALSE(Type("RelRel")->HasRelation(QexUnicodeString("other")));
}

TEST_F(QexPLMStrongRelationshipLoaderTest, InstanceTypesFromTheirParents) {
    // The instance core type reads its parent relation class and stops at "PLMInstance".
    EXPECT_EQ(Relations("PLMCoreInstance"), (std::vector<std::string>{"from", "to"}));
    // The target differs from the pair that RelRel gives for "to", so the relation's name alone
    // does not tell its targets.
    EXPECT_EQ(TargetsOf("PLMCoreInstance", "to"), (std::vector<std::string>{"RelTarget2"}));
}

TEST_F(QexPLMStrongRelationshipLoaderTest, UnknownTargetsMeanAnyType) {
    // With the domain unavailable the target cannot be resolved. The relation is still returned
    // with S_OK, and its count of -1 says that it is not limited to certain types, where the same
    // relation otherwise names RelTarget.
    QexPLMAdapterTesting::Fail("MetaDataService.LoadDomain", E_FAIL);
    QexString from("from");
    QexPLMRelation* r = nullptr;
    ASSERT_EQ(Type("RelRel")->GetRelation(&from, RelDirection(0), &r), S_OK);
    int count = 0;
    r->TargetCount(&count);
    EXPECT_EQ(count, -1);
    r->Release();
}

TEST_F(QexPLMStrongRelationshipLoaderTest, FailedComputationIsMadeAgain) {
    // The type is fetched before the fault is set, so the fault meets the computation of the
    // relations and not the loading of the type.
    QexPLMType* rel = Type("RelRelChild");
    // The fault sits on the parent RelRel, while the child is asked: computing the child's
    // relations also reads the sub-clauses of its parent, and a failure there fails the whole
    // call.
    ASSERT_TRUE(QexDicTesting::InjectFault("RelRel", "ListSubClauses", E_OUTOFMEMORY, 1));
    QexUloList<QexPLMRelation> relations;
    {
        QexCheckCapture checks;
        EXPECT_EQ(rel->ListRelations(relations, 0), E_OUTOFMEMORY);
    }
    // No partial result may reach the caller, not even the "from" that the child declares itself.
    EXPECT_EQ(relations.Size(), 0);
    // The same type object is asked again. Had the failure been kept as its result, this call
    // could not succeed.
    EXPECT_EQ(rel->ListRelations(relations, 0), S_OK);
    EXPECT_EQ(Names(relations), (std::vector<std::string>{"from", "to"}));
}

TEST_F(QexPLMStrongRelationshipLoaderTest, RenamedNamesUnderRelationMapping) {
    // Under this switch the relation type answers to "V_Owner" and "V_InstanceOf", the names that
    // instance identifiers use, besides the "from" and "to" seen in the tests above.
    QexZazidirLevelTesting::SetInstanceTypeMappingSuppressed(true);
    EXPECT_TRUE(Type("RelRel")->HasRelation(QexUnicodeString("V_Owner")));
    EXPECT_TRUE(Type("RelRel")->HasRelation(QexUnicodeString("V_InstanceOf")));
}

TEST_F(QexPLMStrongRelationshipLoaderTest, RelationshipMapOfAClass) {
    HQMIDicClass_var biz = Class("RelBiz");
    // The map leads from a relation's name to the set of its target names, so one lookup gives all
    // targets of "V_Owner".
    QexPLMStrongRelationshipLoader::RelationshipMap map;
    ASSERT_EQ(QexPLMStrongRelationshipLoader::GetRelationships(_mgr, *biz, 1, map), S_OK);
    ASSERT_EQ(map.Map().Size(), 1);
    const auto* targets = map.Map().Find(QexString("V_Owner"));
    // Find returns null for a missing name, so this must stop the test before the pointer is used.
    ASSERT_NE(targets, nullptr);
    EXPECT_TRUE(targets->Contains(QexUloKeyString("RelTarget")));
    QexZazidirLevelTesting::SetInstanceTypeMappingSuppressed(true);
    QexPLMStrongRelationshipLoader::RelationshipMap suppressed;
    ASSERT_EQ(QexPLMStrongRelationshipLoader::GetRelationships(_mgr, *biz, 1, suppressed), S_OK);
    EXPECT_EQ(suppressed.Map().Size(), 1); // V_Owner stays; only V_InstanceOf is dropped
    {
        QexCheckCapture checks;
        // A null type and a null manager are both refused with E_UNEXPECTED, and the capture takes
        // the failed checks they may report.
        EXPECT_EQ(QexPLMStrongRelationshipLoader::ComputeStrongRelation(nullptr), E_UNEXPECTED);
        EXPECT_EQ(QexPLMStrongRelationshipLoader::GetRelationships(nullptr, *biz, 1, map), E_UNEXPECTED);
    }
}

} // namespace
