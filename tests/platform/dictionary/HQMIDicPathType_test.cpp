/*
 * Starts from the one sub-relationship of SampleProduct and follows it to its path type and on up
 * the chain of fathers. Semantics, cardinality and attributes are read from the sub-relationship,
 * with and without what it inherits. The path types are then fetched by name from the manager to
 * read a property and the owning package.
 */
#include <qex/HQMIDicPathType.h>

#include <qex/HQMIDicSubRelationship.h>

#include "DictionaryFixture.h"
#include "TestElements.h"

namespace {

using PathTypeTest = DictionaryTest;

TEST_F(PathTypeTest, FathersSemanticsAndAttributesWithInheritance) {
    HQMIDicList subs;
    ASSERT_EQ(Class("SampleProduct")->ListSubRelationships(subs, 1), S_OK);
    ASSERT_EQ(subs.Size(), 1);
    auto sub = As<HQMIDicSubRelationship>(subs[1]);
    // sub is obtained before this release, since the pointers in the list must not be used after
    // it.
    HQMIDicReleaseList(subs);
    QexUnicodeString t, r, s;
    EXPECT_EQ(sub->GetSRMetaData(t, r, s), S_OK);
    EXPECT_EQ(t.str() + "/" + r.str() + "/" + s.str(), "SemanticRelation/Reference/Sample");
    int cardinality = 0;
    EXPECT_EQ(sub->GetCardinality2(cardinality), S_OK);
    EXPECT_EQ(cardinality, -1);

    HQMIDicList attributes;
    EXPECT_EQ(sub->ListSimpleAttributes(attributes, 1), S_OK);
    EXPECT_EQ(Names(attributes), (std::vector<std::string>{"SR_note", "PT_note"}))
        << "own, then the father's";
    // With 0 instead of 1 the search stops at the element itself, so PT_note of the father drops
    // out.
    EXPECT_EQ(sub->ListSimpleAttributes(attributes, 0), S_OK);
    EXPECT_EQ(Names(attributes), std::vector<std::string>{"SR_note"});

    std::vector<std::string> fathers;
    HQMIDicElement_var at;
    ASSERT_EQ(sub->GetFather(at.Out()), S_OK);
    // The walk ends when GetFather succeeds but leaves next empty, as it must at the root.
    // SUCCEEDED accepts S_FALSE as well as S_OK, so that last step passes too. A new next in each
    // round keeps an old father from being taken for a new one.
    while (at) {
        fathers.push_back(NameOf(at));
        EXPECT_EQ(at->GetType(), HQMDicPATHTYPE);
        HQMIDicElement_var next;
        EXPECT_TRUE(SUCCEEDED(As<HQMIDicPathType>(at)->GetFather(next.Out())));
        at = next;
    }
    EXPECT_EQ(fathers, (std::vector<std::string>{"SamplePathType", "SemanticRelation"}));

    HQMIDicPathType_var pathType;
    ASSERT_EQ(mgr->GetPathType("SamplePathType", pathType.Out()), S_OK);
    QexUnicodeString owners;
    EXPECT_EQ(pathType->GetPropertyValue("OwnerTypes", owners), S_OK);
    EXPECT_EQ(owners.str(), "SampleProduct;SamplePort");
    HQMIDicPathType_var root;
    ASSERT_EQ(mgr->GetPathType("SemanticRelation", root.Out()), S_OK);
    EXPECT_EQ(root->GetPropertyValue("OwnerTypes", owners), S_FALSE) << "only on the element itself";
    HQMIDicPackage_var pkg;
    EXPECT_EQ(pathType->GetPackage(pkg.Out()), S_OK);
    EXPECT_EQ(NameOf(pkg), "PLMSample");
}

} // namespace
