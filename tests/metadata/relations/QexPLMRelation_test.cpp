// Relations: names, targets and their merge, visibility, cardinalities and semantic-relation texts.
#include <gtest/gtest.h>

#include "../pathtypes/PathTypeFixture.h"

#include <havrel/QexPLMRelation.h>
#include <qex/HQMIDicRelationship.h>

// The test harness's view of a relation's merge and of its release.
struct QexPLMRelationPeer {
    // The first argument is the relation that changes. The struct stands outside the unnamed
    // namespace, so other code can name it, for example in a friend declaration.
    static HRESULT Merge(QexPLMRelation& into, QexPLMRelation& other) { return into.UpdateTargets(other); }
};

namespace {

class QexPLMRelationTest : public PathTypeFixture {
protected:
    // The relations go before the base fixture cleans up, since they were built over types
    // obtained through it.
    void TearDown() override {
        for (QexPLMRelation* r : _relations)
            r->Release();
        _relations.clear();
        PathTypeFixture::TearDown();
    }
    // Takes over the reference that comes with new; a test must not release a kept relation
    // itself.
    QexPLMRelation* Keep(QexPLMRelation* r) {
        _relations.push_back(r);
        return r;
    }
    // The relation gets a list even when no targets are named. That matters, because an empty list
    // and no list at all are counted differently.
    QexPLMRelation* Named(const char* name, std::initializer_list<const char*> targets) {
        QexUloList<QexPLMType> list;
        for (const char* t : targets)
            list.Append(Type(t));
        return Keep(new QexPLMRelation(QexString(name), nullptr, Type("PathA"), list));
    }
    // Looks through the elements of two types for one that has the name and also answers as a
    // relationship. If several match, the last one is returned; if none does, the result is empty
    // and the caller has to test it.
    HQMIDicRelationship_var Relationship(const char* className, const char* name) {
        HQMIDicRelationship_var found;
        HQMIDicList list;
        Class(className)->ListElementsOfType(5, list, 0);
        Class(className)->ListElementsOfType(63, list, 0);
        for (int i = 1; i <= list.Size(); ++i) {
            QexUnicodeString n;
            list[i]->GetName(n);
            HQMIDicRelationship_var r;
            if (n == name && SUCCEEDED(list[i]->QueryInterface(IID_HQMIDicRelationship,
                                                               reinterpret_cast<void**>(r.Out()))))
                found = r;
        }
        // Released only after the search, when the match is already held by found.
        HQMIDicReleaseList(list);
        return found;
    }
    static std::vector<std::string> Targets(QexPLMRelation& r) {
        QexUloList<QexPLMType> types;
        EXPECT_EQ(r.To(types), S_OK);
        std::vector<std::string> names;
        for (int i = 1; i <= types.Size(); ++i) {
            QexString n;
            types[i]->GetId(n);
            names.push_back(n.str());
        }
        return names;
    }

private:
    std::vector<QexPLMRelation*> _relations;
};

TEST_F(QexPLMRelationTest, NamesTargetsAndCounts) {
    QexPLMRelation* r = Named("V_Owner", {"PathB", "PathC"});
    QexString from;
    EXPECT_EQ(r->From(from), S_OK);
    EXPECT_EQ(from.str(), "PathA");
    QexString* copy = nullptr;
    EXPECT_EQ(r->From(&copy), S_OK);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->str(), "PathA");
    // The pointer still holds the string from the call above, and the call refuses to overwrite
    // it. The caller owns that string and deletes it.
    EXPECT_EQ(r->From(&copy), E_INVALIDARG);
    delete copy;
    copy = nullptr;
    int count = 0;
    EXPECT_EQ(r->TargetCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Targets(*r), (std::vector<std::string>{"PathB", "PathC"}));
    QexListPtrQexPLMType* owned = nullptr;
    EXPECT_EQ(r->To(&owned), S_OK);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->Size(), 2);
    // Deleting the list does not give back the references to its types, so each is released first.
    for (int i = 1; i <= owned->Size(); ++i)
        (*owned)[i]->Release();
    delete owned;
    EXPECT_EQ(r->GetRelId(), QexPLMStrongRelationshipId::eV_Owner);
    EXPECT_EQ(r->IsAKindOf("QexPLMRelation"), 1);
    EXPECT_STREQ(r->IsA(), "QexPLMRelation");

    EXPECT_EQ(Named("Other", {})->GetRelId(), QexPLMStrongRelationshipId::eUnknown);
    EXPECT_EQ(Named("Other", {})->TargetCount(&count), S_OK);
    // An empty list counts as -1, while a relation built without a list counts as 0 below. Code
    // that reads the count must keep the two apart.
    EXPECT_EQ(count, -1);
    const QexString name("N");
    QexPLMRelation* noList = Keep(new QexPLMRelation(&name, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(noList->TargetCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    // Without a source type the two overloads differ: the one filling a string fails, the one
    // returning a pointer succeeds and leaves it null.
    EXPECT_EQ(noList->From(from), E_INVALIDARG);
    EXPECT_EQ(noList->From(&copy), S_OK);
    EXPECT_EQ(copy, nullptr);
    EXPECT_TRUE(Targets(*noList).empty());
    // A target the metadata service does not know is skipped.
    QexPLMType* unknown = Hold(new QexPLMType(&name, nullptr, nullptr, nullptr, 1));
    QexUloList<QexPLMType> targets;
    targets.Append(unknown);
    targets.Append(Type("PathB"));
    QexPLMRelation* partly = Keep(new QexPLMRelation(QexString("to"), nullptr, nullptr, targets));
    EXPECT_EQ(Targets(*partly), (std::vector<std::string>{"PathB"}));
}

TEST_F(QexPLMRelationTest, TargetMerge) {
    struct Case {
        std::initializer_list<const char*> into, other;
        std::vector<std::string> merged;
    };
    // Targets are joined in order of first appearance: merging PathC, PathB, PathA into PathB,
    // PathC adds only PathA at the end. An empty list on either side makes the result empty, since
    // it stands for no restriction and a union with it cannot be narrower.
    const Case cases[] = {
        {{"PathB"}, {"PathC"}, {"PathB", "PathC"}},
        {{"PathB", "PathC"}, {}, {}},
        {{}, {"PathB"}, {}},
        {{"PathB", "PathC"}, {"PathC", "PathB", "PathA"}, {"PathB", "PathC", "PathA"}},
    };
    for (const Case& c : cases) {
        QexPLMRelation* into = Named("to", c.into);
        EXPECT_EQ(QexPLMRelationPeer::Merge(*into, *Named("to", c.other)), S_OK);
        EXPECT_EQ(Targets(*into), c.merged);
    }
    QexPLMRelation* into = Named("to", {"PathB"});
    // Relations of different names are not merged. S_FALSE reports this, and the target check at
    // the end shows that PathC did not get in.
    EXPECT_EQ(QexPLMRelationPeer::Merge(*into, *Named("from", {"PathC"})), S_FALSE);
    // The other relation without a list leaves this one as it is.
    const QexString to("to");
    EXPECT_EQ(
        QexPLMRelationPeer::Merge(*into, *Keep(new QexPLMRelation(&to, nullptr, nullptr, nullptr, nullptr))),
        S_OK);
    EXPECT_EQ(Targets(*into), (std::vector<std::string>{"PathB"}));
}

TEST_F(QexPLMRelationTest, OverDictionaryObjects) {
    HQMIDicRelationship_var owner = Relationship("SampleProduct", "SampleOwner");
    ASSERT_TRUE(owner);
    QexPLMRelation* r =
        Keep(new QexPLMRelation(owner.Get(), nullptr, Type("SampleProduct"), QexUloList<QexPLMType>()));
    QexString id;
    r->GetId(id);
    EXPECT_EQ(id.str(), "SampleOwner");
    EXPECT_EQ(r->IsVisible(), S_FALSE);
    // Values no relation would give, so an output left unwritten would show.
    int first = -5, second = -5;
    // S_FALSE still comes with both values filled in, here 1 and 1, so a caller must not take it
    // for a missing answer.
    EXPECT_EQ(r->GetCardinality(&first, &second), S_FALSE);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    QexUnicodeString tag;
    EXPECT_EQ(r->GetNLSTag(tag), S_OK);
    EXPECT_EQ(tag.str(), "SampleCatalog.SampleOwner");
    // Type, role and category belong to sub-relationships; a plain relationship answers E_FAIL.
    EXPECT_EQ(r->GetType(&tag), E_FAIL);
    EXPECT_EQ(r->IsSemanticRelation(), 0);
    EXPECT_EQ(r->IsMultiValuated(), 0);

    HQMIDicRelationship_var links = Relationship("SampleProduct", "SampleLinks");
    QexPLMRelation* multi = Keep(new QexPLMRelation(links.Get(), nullptr, nullptr, nullptr));
    EXPECT_EQ(multi->IsMultiValuated(), 1);
    // Preset to 7 so that the 0 below must have been written by the call: this relation was built
    // with a null list.
    int count = 7;
    EXPECT_EQ(multi->TargetCount(&count), S_OK);
    EXPECT_EQ(count, 0);

    QexPLMRelation* sub =
        Keep(new QexPLMRelation(SubRelationship("PathA", "LocalSR").Get(), nullptr, Type("PathA")));
    EXPECT_EQ(sub->IsVisible(), S_OK);
    // In contrast to the owner relation above, the cardinality of the sub-relationship is answered
    // with S_OK, from 0 to 5.
    EXPECT_EQ(sub->GetCardinality(&first, &second), S_OK);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 5);
    QexUnicodeString type, role, category;
    EXPECT_EQ(sub->GetType(&type), S_OK);
    EXPECT_EQ(sub->GetRole(&role), S_OK);
    EXPECT_EQ(sub->GetCategory(&category), S_OK);
    // Joins the three texts to compare them at once: "LocalType", "RL" and "SL". The comparison
    // does not show where one text ends and the next begins.
    EXPECT_EQ(type.str() + role.str() + category.str(), "LocalTypeRLSL");
    EXPECT_EQ(sub->IsSemanticRelation(), 1);
    EXPECT_EQ(sub->GetNLSTag(tag), E_FAIL);

    const QexString name("V_Owner");
    // With only a name and no dictionary object behind it, the relation counts as visible but has
    // no cardinality to give.
    QexPLMRelation* bare = Keep(new QexPLMRelation(&name, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(bare->IsVisible(), S_OK);
    EXPECT_EQ(bare->GetCardinality(&first, &second), E_FAIL);
}

} // namespace
