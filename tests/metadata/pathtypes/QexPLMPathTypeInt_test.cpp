// Path types over dictionary path types and sub-relationships: texts, attributes, fathers, owners
// and the handles built over them.
#include <gtest/gtest.h>

#include "PathTypeFixture.h"

#include <havrel/QexPLMPathAttrInt.h>
#include <havrel/QexPLMPathTypeInt.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexPLMPathTypeH.h>
#include <qex/QexTraceCapture.h>

namespace {

class QexPLMPathTypeIntTest : public PathTypeFixture {};

// The names are copied in the order the path type gives them, without sorting here, so callers
// check the order as well. The array counts from 1.
std::vector<std::string> Sorted(QexPLMPathTypeInt& p) {
    QexUloArray<QexUloKeyString> names;
    EXPECT_EQ(p.GetSortedAttributeNames(names), S_OK);
    std::vector<std::string> out;
    for (int i = 1; i <= names.Size(); ++i)
        out.push_back(names[i].GetText().str());
    return out;
}

TEST_F(QexPLMPathTypeIntTest, TextsAndSortedAttributes) {
    // The test owns the reference that comes with new and gives it back with Release, not delete.
    auto* p = new QexPLMPathTypeInt(PathType("PTBase").Get());
    EXPECT_EQ(p->GetId(), QexUloKeyString("SemanticRelation"));
    EXPECT_EQ(p->GetRole(), QexUloKeyString("R1"));
    EXPECT_EQ(p->GetSemantics(), QexUloKeyString("S1"));
    EXPECT_EQ(p->IsDefinedByPathType(), 1);
    // Capitals come before small letters in this order, so the three semantic attributes stand
    // ahead of "alpha" and "zeta".
    EXPECT_EQ(Sorted(*p), (std::vector<std::string>{"Role", "RoleSemantics", "Semantics", "alpha", "zeta"}));

    QexPLMPathAttributeH alpha;
    EXPECT_EQ(p->GetAttribute(QexUloKeyString("alpha"), alpha), S_OK);
    EXPECT_EQ(alpha.GetId(), QexUloKeyString("alpha"));
    auto* attr = static_cast<QexPLMPathAttrInt*>(alpha.GetImpl());
    AttrTypes type{};
    unsigned char multi = 0;
    EXPECT_EQ(attr->GetType(type, multi), S_OK);
    EXPECT_EQ(multi, 1);
    QexUloKeyString owner;
    EXPECT_EQ(attr->GetOwnerName(owner), S_OK);
    // The owner is the dictionary name of the path type, not its identifier, which is
    // "SemanticRelation".
    EXPECT_EQ(owner, QexUloKeyString("PTBase"));
    EXPECT_EQ(attr->GetDicFlag(), 0);
    {
        QexCheckCapture capture;
        QexPLMPathAttributeH none;
        // An unknown name gives an error, leaves the handle null and reports exactly one failed
        // check. The capture is kept to this block so that it counts nothing else.
        EXPECT_EQ(p->GetAttribute(QexUloKeyString("nothing"), none), E_UNEXPECTED);
        EXPECT_TRUE(none.IsNull());
        EXPECT_EQ(capture.Failed().size(), 1u);
    }
    p->Release();
}

TEST_F(QexPLMPathTypeIntTest, SuppressedMappingDropsSemanticAttributes) {
    QexZazidirLevelTesting::SetPathTypeMappingSuppressed(true);
    auto* p = new QexPLMPathTypeInt(PathType("PTBase").Get());
    // Role, RoleSemantics and Semantics are gone, while the path type's own two attributes stay.
    EXPECT_EQ(Sorted(*p), (std::vector<std::string>{"alpha", "zeta"}));
    p->Release();
    // A path type that is not a semantic relation keeps every attribute.
    auto* free = new QexPLMPathTypeInt(PathType("PTFree").Get());
    EXPECT_TRUE(Sorted(*free).empty());
    free->Release();
}

TEST_F(QexPLMPathTypeIntTest, FathersAndKinds) {
    auto* local = new QexPLMPathTypeInt(SubRelationship("PathA", "LocalSR").Get());
    EXPECT_EQ(local->GetId(), QexUloKeyString("LocalType"));
    EXPECT_EQ(local->IsDefinedByPathType(), 0);
    // The answer comes from the fathers: the object's own type is "LocalType", and
    // "SemanticRelation" is met further up. "FreeType" is nowhere on that way and gives 0.
    EXPECT_EQ(local->IsKindOf(QexUloKeyString("SemanticRelation")), 1);
    EXPECT_EQ(local->IsKindOf(QexUloKeyString("LocalType")), 1);
    EXPECT_EQ(local->IsKindOf(QexUloKeyString("FreeType")), 0);
    // With inheritance the father's attributes follow the sub-relationship's own.
    EXPECT_EQ(Sorted(*local).size(), 6u);

    QexPLMPathTypeInt* father = nullptr;
    ASSERT_EQ(local->GetFather(&father), S_OK);
    EXPECT_EQ(father->IsDefinedByPathType(), 1);
    EXPECT_EQ(father->GetRole(), QexUloKeyString("R1"));
    QexPLMPathTypeInt* top = nullptr;
    ASSERT_EQ(father->GetFather(&top), S_OK);
    {
        QexCheckCapture capture;
        QexPLMPathTypeInt* none = nullptr;
        // The topmost path type has no father, so the call fails and leaves the pointer null. Each
        // successful GetFather above hands out a reference, which is why top and father are
        // released separately.
        EXPECT_EQ(top->GetFather(&none), E_INVALIDARG);
        EXPECT_EQ(none, nullptr);
    }
    top->Release();
    father->Release();

    QexPLMType* owner = nullptr;
    ASSERT_EQ(local->GetOwnerType(&owner), S_OK);
    QexString name;
    owner->GetId(name);
    EXPECT_EQ(name.str(), "PathA");
    owner->Release();
    local->Release();
}

TEST_F(QexPLMPathTypeIntTest, BrokenPathTypesStillExist) {
    QexCheckCapture capture;
    auto* noText = new QexPLMPathTypeInt(PathType("PTNoText").Get());
    // Construction cannot return an error, so a path type without texts is marked by the
    // identifier "Invalid" and can still be asked and released.
    EXPECT_EQ(noText->GetId(), QexUloKeyString("Invalid"));
    EXPECT_TRUE(Sorted(*noText).empty());
    noText->Release();
    // The cast selects the constructor; a bare nullptr would fit the path type and the
    // sub-relationship overload equally well.
    auto* null = new QexPLMPathTypeInt(static_cast<HQMIDicPathType*>(nullptr));
    EXPECT_EQ(null->GetId(), QexUloKeyString("Invalid"));
    QexPLMType* owner = nullptr;
    EXPECT_EQ(null->GetOwnerType(&owner), E_INVALIDARG);
    null->Release();
    // A path type of a package has no owning class.
    auto* base = new QexPLMPathTypeInt(PathType("PTBase").Get());
    EXPECT_EQ(base->GetOwnerType(&owner), E_INVALIDARG);
    EXPECT_EQ(owner, nullptr);
    base->Release();
}

TEST_F(QexPLMPathTypeIntTest, MinorSensitivityIsNotAnswered) {
    QexTraceCapture traces;
    auto* p = new QexPLMPathTypeInt(PathType("PTBase").Get());
    // The 0 is no real answer, which only the trace reveals.
    EXPECT_EQ(p->IsMinorSensitive(), 0);
    // A fatal assertion, because the next line reads the first entry.
    ASSERT_EQ(traces.Abends().size(), 1u);
    EXPECT_EQ(traces.Abends()[0], "***ERROR*** QexPLMPathTypeInt::IsMinorSensitive() not implemented yet");
    p->Release();
}

TEST_F(QexPLMPathTypeIntTest, HandlesShareOneObjectAndCompareByIdentifier) {
    const QexPLMPathTypeH a(PathType("PTBase").Get());
    const QexPLMPathTypeH b(SubRelationship("PathA", "LocalSR").Get());
    ASSERT_FALSE(a.IsNull());
    EXPECT_EQ(a.GetId(), QexUloKeyString("SemanticRelation"));
    EXPECT_EQ(b.IsKindOf(QexUloKeyString("SemanticRelation")), 1);
    QexPLMPathTypeH copy = a;
    EXPECT_EQ(copy.GetImpl(), a.GetImpl());
    // The two references are those of a and copy: copying a handle shares the object instead of
    // building a second one.
    EXPECT_EQ(a.GetImpl()->GetRefCount(), 2u);
    EXPECT_FALSE(copy == b);
    // A handle over a null path type equals an empty handle, and an empty handle can be asked
    // IsKindOf without an object behind it.
    EXPECT_TRUE(QexPLMPathTypeH() == QexPLMPathTypeH(static_cast<HQMIDicPathType*>(nullptr)));
    EXPECT_EQ(QexPLMPathTypeH().IsKindOf(QexUloKeyString("SemanticRelation")), 0);
}

} // namespace
