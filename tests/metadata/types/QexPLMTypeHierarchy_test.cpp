// The ancestor table, inheritance tests, super types and common ancestors of types.
#include <gtest/gtest.h>

#include <string>

#include "TypeFixture.h"

#include <qex/QexCheckCapture.h>

// The test harness's view of a type's ancestor table.
struct QexPLMTypePeer {
    static int Capacity(const QexPLMType& t) { return t._AncestorsCapacity; }
    static int Count(const QexPLMType& t) { return t._AncestorsCount; }
    static void SetMode(QexPLMType& t, QexPLMTypeIdMode mode) { t.SetTypeIdMode(mode); }
};

namespace {

// A chain of twelve classes C1 <- C2 <- ... <- C12 under PLMCoreReference, and a relation chain
// R1 <- R2 under RelationType.
nlohmann::ordered_json ChainPackage() {
    nlohmann::ordered_json classes = nlohmann::ordered_json::array();
    for (int i = 1; i <= 12; ++i) {
        nlohmann::ordered_json c = {{"name", "C" + std::to_string(i)}};
        c["parent"] = i == 1 ? std::string("PLMCoreReference") : "C" + std::to_string(i - 1);
        classes.push_back(c);
    }
    classes.push_back({{"name", "R1"}, {"type", 50}, {"parent", "RelationType"}});
    classes.push_back({{"name", "R2"}, {"type", 50}, {"parent", "R1"}});
    classes.push_back({{"name", "D1"}, {"parent", "C3"}});
    return {{"name", "Chain"},
            {"modeler", "Chain"},
            {"usage", "Specialization"},
            {"level", "Top"},
            {"classes", classes}};
}

class QexPLMTypeHierarchyTest : public TypeFixture {
protected:
    void SetUp() override {
        TypeFixture::SetUp();
        Install(CoreWith(ChainPackage()));
    }
};

TEST_F(QexPLMTypeHierarchyTest, TwelveClassChain) {
    QexPLMType* leaf = Type("C12");
    ASSERT_NE(leaf, nullptr);
    // Every class of the chain and every ancestor above it, and nothing else.
    for (int i = 1; i <= 12; ++i) {
        QexPLMType* ancestor = Type(("C" + std::to_string(i)).c_str());
        ASSERT_NE(ancestor, nullptr);
        EXPECT_EQ(leaf->InheritsFrom(ancestor), S_OK) << i;
        EXPECT_EQ(ancestor->InheritsFrom(leaf), i == 12 ? S_OK : E_FAIL) << i;
        EXPECT_EQ(leaf->IsKindOf(QexPLMTypeH(ancestor)), S_OK) << i;
    }
    for (const char* name : {"PLMCoreReference", "PLMReference", "PLMEntity", "BusinessType"})
        EXPECT_EQ(leaf->InheritsFrom(Type(name)), S_OK) << name;
    EXPECT_EQ(leaf->InheritsFrom(Type("D1")), E_FAIL);
    EXPECT_EQ(leaf->InheritsFrom(Type("PLMPort")), E_FAIL);
    EXPECT_EQ(leaf->InheritsFrom(nullptr), E_INVALIDARG);
    // Twelve classes and four roots: the table grew from 10 to 20 entries.
    EXPECT_EQ(QexPLMTypePeer::Count(*leaf), 16);
    EXPECT_EQ(QexPLMTypePeer::Capacity(*leaf), 20);
    EXPECT_EQ(leaf->IsKindOf(QexPLMTypeH()), S_FALSE);
}

TEST_F(QexPLMTypeHierarchyTest, RelationTypesInheritFromRelationTypesOnly) {
    QexPLMType* r2 = Type("R2");
    QexPLMType* business = Type("C1");
    ASSERT_TRUE(r2 && business);
    EXPECT_EQ(r2->InheritsFrom(business), E_FAIL);
    EXPECT_EQ(QexPLMTypePeer::Count(*r2), 0); // no table built for that answer
    EXPECT_EQ(r2->InheritsFrom(Type("R1")), S_OK);
    EXPECT_EQ(r2->InheritsFrom(Type("RelationType")), S_OK);
    EXPECT_EQ(r2->InheritsFrom(Type("SampleRelation")), E_FAIL);
    // An instance class derives from its relation classes.
    EXPECT_EQ(Type("SampleInstance")->InheritsFrom(Type("PLMInstance")), S_OK);
}

TEST_F(QexPLMTypeHierarchyTest, SuperTypes) {
    struct Case {
        const char* type;
        const char* super; // null: none (E_FAIL)
    };
    const Case cases[] = {
        {"C12", "C11"},
        {"C1", "PLMCoreReference"},
        {"R2", "R1"},
        {"BusinessType", nullptr},
        // A class under a relation class: its parent is a relation type.
        {"PLMCoreInstance", "PLMInstance"},
    };
    for (const Case& c : cases) {
        QexPLMType* type = Type(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        QexPLMType* super = nullptr;
        const HRESULT hr = type->GetSuperType(super);
        if (!c.super) {
            EXPECT_EQ(hr, E_FAIL) << c.type;
            EXPECT_EQ(super, nullptr);
            continue;
        }
        ASSERT_EQ(hr, S_OK) << c.type;
        Hold(super);
        EXPECT_EQ(super->CheckEquality(Type(c.super)), S_OK) << c.type;
        EXPECT_EQ(type->GetSuperType(super), E_INVALIDARG);
    }
}

TEST_F(QexPLMTypeHierarchyTest, SuperTypeIdentifierPerMode) {
    QexZazidirLevelTesting::SetNewTyping(true);
    QexPLMType* child = Type("PLMCoreReference");
    ASSERT_NE(child, nullptr);
    // Restricted: the parent "PLMReference" is a base class without identifier.
    QexPLMTypeId id;
    EXPECT_EQ(child->GetSuperType(&id), E_FAIL);
    EXPECT_TRUE(id.IsNull());
    QexPLMTypePeer::SetMode(*child, QexPLMTypeIdMode_NoRestriction);
    EXPECT_EQ(child->GetSuperType(&id), S_OK);
    EXPECT_EQ(id, QexPLMTypeId(QexPLMTypeId_ClassifClass, "PLMReference"));
    // Both answers are kept, each for its mode.
    QexPLMTypePeer::SetMode(*child, QexPLMTypeIdMode_Restricted);
    EXPECT_EQ(child->GetSuperType(&id), E_FAIL);
    QexPLMTypePeer::SetMode(*child, QexPLMTypeIdMode_NoRestriction);
    EXPECT_EQ(child->GetSuperType(&id), S_OK);
    EXPECT_EQ(child->GetSuperType(static_cast<QexPLMTypeId*>(nullptr)), E_INVALIDARG);
    // Its own identifier is computed without restriction.
    EXPECT_EQ(Type("PLMReference")->GetTypeId(), QexPLMTypeId(QexPLMTypeId_ClassifClass, "PLMReference"));
}

TEST_F(QexPLMTypeHierarchyTest, HighestCommonAncestor) {
    struct Case {
        const char* a;
        const char* b;
        const char* ancestor; // null: none
    };
    const Case cases[] = {
        {"C3", "C12", "C3"}, // b derives from a
        {"C12", "C3", "C3"}, // a derives from b
        {"C5", "C5", "C5"},  // equal
        {"C12", "D1", "C3"}, // siblings below C3
        {"SamplePort", "C7", "PLMEntity"},
        {"SampleRelation", "C7", nullptr}, // a relation type inherits from no business type
    };
    for (const Case& c : cases) {
        QexPLMType* a = Type(c.a);
        QexPLMType* b = Type(c.b);
        ASSERT_TRUE(a && b) << c.a << " " << c.b;
        QexPLMType* out = nullptr;
        const HRESULT hr = a->GetHighestCommonAncestor(b, out);
        if (!c.ancestor) {
            EXPECT_EQ(hr, E_FAIL) << c.a << " " << c.b;
            EXPECT_EQ(out, nullptr);
            continue;
        }
        ASSERT_EQ(hr, S_OK) << c.a << " " << c.b;
        Hold(out);
        EXPECT_EQ(out->CheckEquality(Type(c.ancestor)), S_OK) << c.a << " " << c.b;
    }
    QexPLMType* out = nullptr;
    EXPECT_EQ(Type("C1")->GetHighestCommonAncestor(nullptr, out), E_INVALIDARG);
}

} // namespace
