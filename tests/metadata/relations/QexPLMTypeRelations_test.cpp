// A type's relation list, sub-relations recomputed per connected providers, path types, the types
// that may own its instances and its preferred instance.
#include <gtest/gtest.h>

#include "RelationFixture.h"

#include <qex/QexCheckCapture.h>
#include <qex/QexPLMPathTypeH.h>

namespace {

class QexPLMTypeRelationsTest : public RelationFixture {};

// The caller owns the new relation and must call Release on it, as the tests do at their end. A
// null target gives a relation with an empty target list.
QexPLMRelation* NewRelation(const char* name, QexPLMType* target) {
    QexUloList<QexPLMType> targets;
    if (target)
        targets.Append(target);
    return new QexPLMRelation(QexString(name), nullptr, nullptr, targets);
}

TEST_F(QexPLMTypeRelationsTest, AddingMergesByNameAndRelationTypesRefuseOwner) {
    QexPLMType* biz = Type("RelBiz");
    QexPLMRelation* a = NewRelation("to", Type("RelTarget"));
    QexPLMRelation* b = NewRelation("to", Type("RelTarget2"));
    EXPECT_EQ(biz->AddRelation(a), S_OK);
    // Both relations are named "to", so the second call adds no entry: the one already listed
    // takes over the new target. The list therefore has one relation whose targets are RelTarget,
    // then RelTarget2, in the order of the calls. These lists count from 1, so relations[1] is the
    // first entry.
    EXPECT_EQ(biz->AddRelation(b), S_OK);
    QexUloList<QexPLMRelation> relations;
    ASSERT_EQ(biz->ListRelations(relations, 0), S_OK);
    ASSERT_EQ(relations.Size(), 1);
    EXPECT_EQ(Targets(*relations[1]), (std::vector<std::string>{"RelTarget", "RelTarget2"}));
    // Hidden: only the owner and instance relations over a dictionary relationship are visible.
    QexUloList<QexPLMRelation> visible;
    ASSERT_EQ(biz->ListRelations(visible, 1), S_OK);
    EXPECT_EQ(visible.Size(), 1); // built without dictionary object: visible

    QexPLMRelation* owner = NewRelation("V_Owner", nullptr);
    {
        QexCheckCapture checks;
        // RelRel refuses the owner relation with E_FAIL and one failed check. RelBiz accepts the
        // very same object further down, so the refusal comes from the receiving type and not from
        // the relation.
        EXPECT_EQ(Type("RelRel")->AddRelation(owner), E_FAIL);
        ASSERT_EQ(checks.Failed().size(), 1u);
        EXPECT_EQ(
            checks.Failed()[0].condition,
            "***ERROR*** With no instance type mapping project, V_InstanceOf/V_Owner cannot be found on "
            "RelatioType");
        // The null call comes after the count of failed checks has been compared, so nothing it
        // may report can disturb that count of one.
        EXPECT_EQ(biz->AddRelation(nullptr), E_UNEXPECTED);
    }
    // A null list gives E_INVALIDARG, whereas a null single relation gives E_UNEXPECTED.
    EXPECT_EQ(biz->AddRelations(nullptr), E_INVALIDARG);
    QexListPtrQexPLMRelation list;
    list.Append(owner);
    EXPECT_EQ(biz->AddRelations(&list), S_OK);
    EXPECT_TRUE(biz->HasRelation(QexUnicodeString("V_Owner")));
    for (QexPLMRelation* r : {a, b, owner})
        r->Release();
}

TEST_F(QexPLMTypeRelationsTest, SubRelationsFollowTheConnectedProviders) {
    QexPLMType* a = Type("PathA");
    QexUloList<QexPLMRelation> subs;
    ASSERT_EQ(a->ListSubRelations(subs, 0), S_OK);
    ASSERT_EQ(Names(subs), (std::vector<std::string>{"LocalSR"}));
    QexPLMRelation* first = subs[1];
    // The extra reference keeps this object alive when the list is rebuilt later. Without it the
    // memory could be freed and reused, and comparing again[1] with first would prove nothing.
    first->AddRef();

    QexString category("SL"), role("RL"), other("XX");
    QexPLMRelation* found = nullptr;
    // The lookup needs both texts to fit: "SL" with "RL" finds LocalSR, while "XX" with the same
    // role fails. The relation found is the listed object itself and comes with a reference that
    // the caller releases.
    ASSERT_EQ(a->GetSubRelation(category, role, &found, 1), S_OK);
    EXPECT_EQ(found, first);
    found->Release();
    found = nullptr;
    EXPECT_EQ(a->GetSubRelation(other, role, &found, 0), E_FAIL);

    QexPLMRelation* added = NewRelation("Added", nullptr);
    EXPECT_EQ(a->AddSubRelation(added), S_OK);
    QexUloList<QexPLMRelation> same;
    // With the providers unchanged the list is kept between calls, so the relation just added
    // shows up behind LocalSR.
    ASSERT_EQ(a->ListSubRelations(same, 0), S_OK);
    EXPECT_EQ(Names(same), (std::vector<std::string>{"LocalSR", "Added"}));

    // One more provider: the sub-relations are built again, the added one is gone.
    ConnectProvider("JUX");
    QexUloList<QexPLMRelation> again;
    ASSERT_EQ(a->ListSubRelations(again, 0), S_OK);
    EXPECT_EQ(Names(again), (std::vector<std::string>{"LocalSR"}));
    EXPECT_NE(again[1], first);
    // This form hands over a heap list together with a reference on its entry. The entry is
    // released before the list is deleted, since the pointer is reached through the list.
    QexListPtrQexPLMRelation* owned = nullptr;
    ASSERT_EQ(a->ListSubRelations(&owned, 0), S_OK);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->Size(), 1);
    (*owned)[1]->Release();
    delete owned;
    first->Release();
    added->Release();
}

TEST_F(QexPLMTypeRelationsTest, PathTypesOfAType) {
    QexCheckCapture invalid; // the fixture's path type without texts
    QexPLMType* a = Type("PathC");
    QexPLMPathTypeH local, global, none;
    EXPECT_EQ(a->GetPathTypeH(QexUloKeyString("LocalType"), local), S_OK);
    EXPECT_EQ(local.GetId(), QexUloKeyString("LocalType"));
    EXPECT_EQ(a->GetPathTypeH(QexUloKeyString("SemanticRelation"), QexUloKeyString("R1"),
                              QexUloKeyString("S1"), global),
              S_OK);
    EXPECT_EQ(global.GetId(), QexUloKeyString("SemanticRelation"));
    // A local entry hides a global one of the same key: "PlainType" is not global, "DerivedType" is.
    EXPECT_EQ(a->GetPathTypeH(QexUloKeyString("DerivedType"), none), S_OK);
    // A fresh handle is needed here because none was filled by the call before, and a filled
    // handle is refused for that reason alone.
    QexPLMPathTypeH missing;
    EXPECT_EQ(a->GetPathTypeH(QexUloKeyString("Nothing"), missing), E_FAIL);
    // The same key succeeded above with an empty handle. Now local already holds a path type, so
    // the call answers E_INVALIDARG: an output handle must be empty on entry.
    EXPECT_EQ(a->GetPathTypeH(QexUloKeyString("LocalType"), local), E_INVALIDARG);
    QexUloArray<QexPLMPathTypeH> all;
    ASSERT_EQ(a->ListPathTypeH(all), S_OK);
    // Five local keys, then the global ones (PathC inherits PathA's owner types).
    EXPECT_GT(all.Size(), 5);
    EXPECT_EQ(all[1].GetId(), QexUloKeyString("LocalType"));
}

TEST_F(QexPLMTypeRelationsTest, InstantiationOwnerTypes) {
    QexUloList<QexPLMType> owners;
    // The owner type differs by type: RelBiz answers RelTarget, and RelTarget itself answers
    // BusinessType.
    ASSERT_EQ(Type("RelBiz")->GetInstantiationOwnerTypes(owners), S_OK);
    ASSERT_EQ(owners.Size(), 1);
    EXPECT_EQ(owners[1], Type("RelTarget"));
    QexUloList<QexPLMType> plain;
    ASSERT_EQ(Type("RelTarget")->GetInstantiationOwnerTypes(plain), S_OK);
    ASSERT_EQ(plain.Size(), 1);
    EXPECT_EQ(plain[1], Type("BusinessType"));
    QexUloList<QexPLMType> none;
    // The list goes in with one entry, so a size of 0 afterwards shows that the refused call
    // empties it and leaves no stale owner behind.
    none.Append(Type("RelTarget"));
    EXPECT_EQ(Type("RelRel")->GetInstantiationOwnerTypes(none), E_INVALIDARG);
    EXPECT_EQ(none.Size(), 0);
}

TEST_F(QexPLMTypeRelationsTest, FailedOwnerTypesAreComputedAgain) {
    QexPLMType* target = Type("RelTarget");
    QexPLMTypeId business;
    Type("BusinessType")->GetTypeId(&business);
    // Dropping the cached type of BusinessType, the owner type of RelTarget, makes the next
    // computation fail. That failure must not be remembered as an empty answer, or the call after
    // the reset would return no owners.
    QexPLMTypeIdResetCachePLMType(business);
    QexUloList<QexPLMType> owners;
    {
        QexCheckCapture checks;
        EXPECT_TRUE(FAILED(target->GetInstantiationOwnerTypes(owners)));
    }
    EXPECT_EQ(owners.Size(), 0);
    // The types are there again: the next call computes the owner types.
    QexPLMAdapterTesting::Reset();
    ASSERT_EQ(target->GetInstantiationOwnerTypes(owners), S_OK);
    EXPECT_EQ(owners.Size(), 1);
}

TEST_F(QexPLMTypeRelationsTest, PreferredInstance) {
    QexUnicodeString name;
    EXPECT_EQ(Type("SampleProduct")->GetPreferedInstanceWithInheritance(name), S_OK);
    EXPECT_EQ(name.str(), "SampleInstance");
    // RelBizChild answers the same instance name as SampleProduct.
    EXPECT_EQ(Type("RelBizChild")->GetPreferedInstanceWithInheritance(name), S_OK);
    EXPECT_EQ(name.str(), "SampleInstance");
    // The name still holds "SampleInstance" from the previous call, so the empty text checked next
    // shows that a failure clears the output.
    EXPECT_EQ(Type("RelTarget")->GetPreferedInstanceWithInheritance(name), E_FAIL);
    EXPECT_EQ(name.str(), "");
    EXPECT_EQ(Type("RelRel")->GetPreferedInstanceWithInheritance(name), E_FAIL);
}

} // namespace
