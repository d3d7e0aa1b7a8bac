// Handles from identifiers, the meta type behind a handle, the harness's reference type and the
// empty name sets.
#include <gtest/gtest.h>

#include "TypeFixture.h"

#include <havrel/QexPLMEmptyKeySets.h>
#include <havrel/QexPLMTypeHHelpers.h>
#include <havrel/QexPLMYKWToolbox.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexPLMID.h>

// The test harness's view of the toolbox's held type.
struct QexPLMYKWToolboxPeer {
    static HRESULT Get(const QexPLMTypeId& id, QexPLMType** out) {
        return QexPLMYKWToolbox::_GetYKWTypeFromTypeId(id, out);
    }
    static HRESULT Set(QexPLMType* type) { return QexPLMYKWToolbox::_SetYKWReferenceType(type); }
};

namespace {

class QexPLMTypeLevelsTest : public TypeFixture {};

// Release returns the count that remains, so the pair reads it without changing it: with one
// holder it goes to 2, back to 1, and returns 1.
unsigned long Count(QexPLMType* type) {
    type->AddRef();
    return type->Release();
}

TEST_F(QexPLMTypeLevelsTest, MetaTypeBehindAHandle) {
    EXPECT_EQ(QexPLMTypeHHelpers::GetMetaType(QexPLMTypeH(Type("SampleProduct"))), QexPLMType::EntityType);
    EXPECT_EQ(QexPLMTypeHHelpers::GetMetaType(QexPLMTypeH(Type("SampleRelation"))), QexPLMType::RelationType);
    QexCheckCapture checks;
    EXPECT_EQ(QexPLMTypeHHelpers::GetMetaType(QexPLMTypeH()), QexPLMType::UnknownMetaType);
    QexListValQexPLMID ids;
    // An identifier built by default leads to no type, so Convert drops it and one entry in gives
    // none out.
    ids.Append(QexPLMID());
    EXPECT_EQ(QexPLMTypeHHelpers::Convert(ids).Size(), 0);
    EXPECT_EQ(QexPLMTypeHHelpers::Convert(QexListValQexPLMID()).Size(), 0);
}

TEST_F(QexPLMTypeLevelsTest, ReferenceTypeCountsBackToBaseline) {
    QexPLMType* outer = Type("SampleProduct");
    // Other holders may have references on this type, so later counts are compared with a measured
    // value and not with a fixed number.
    const unsigned long baseline = Count(outer);
    EXPECT_EQ(QexPLMYKWToolboxPeer::Set(outer), S_OK);
    // The toolbox takes a reference of its own on the type it is given.
    EXPECT_EQ(Count(outer), baseline + 1);
    QexPLMType* got = nullptr;
    EXPECT_EQ(QexPLMYKWToolboxPeer::Get(QexPLMYKWToolbox::gYKWRefTypeID_NT, &got), S_OK);
    EXPECT_EQ(got, outer);
    // This returns the reference from Get; without it the count could not come back to the
    // baseline below.
    got->Release();
    EXPECT_EQ(QexPLMYKWToolbox::ReleaseYKWReferenceType(), S_OK);
    EXPECT_EQ(Count(outer), baseline);

    // A reference type identifier with nothing held gives S_FALSE, while an identifier that is not
    // the toolbox's gives E_FAIL.
    EXPECT_EQ(QexPLMYKWToolboxPeer::Get(QexPLMYKWToolbox::gYKWRefTypeID, &got), S_FALSE);
    EXPECT_EQ(QexPLMYKWToolboxPeer::Get(QexPLMTypeId(QexPLMTypeId_ClassifAny, "Other"), &got), E_FAIL);
    // Created twice: the first is released, not leaked; the second goes with the release.
    EXPECT_EQ(QexPLMYKWToolbox::CreateYKWReferenceType("First"), S_OK);
    EXPECT_EQ(QexPLMYKWToolbox::CreateYKWReferenceType("Second"), S_OK);
    ASSERT_EQ(QexPLMYKWToolboxPeer::Get(QexPLMYKWToolbox::gYKWRefTypeID, &got), S_OK);
    EXPECT_TRUE(got->IsIDEqualTo(QexString("Second")));
    // One reference belongs to the toolbox and one to this caller through Get.
    EXPECT_EQ(Count(got), 2u);
    got->Release();
    EXPECT_EQ(QexPLMYKWToolbox::ReleaseYKWReferenceType(), S_OK);
    QexPLMTypeId id;
    // The identifier can still be had after the type itself is released.
    EXPECT_EQ(QexPLMYKWToolbox::GetYKWReferenceTypeId(id), S_OK);
    EXPECT_EQ(id, QexPLMYKWToolbox::gYKWRefTypeID);
}

// Uses the shared constants directly, so it needs neither fixture nor dictionary.
TEST(QexPLMEmptyKeySetsTest, AreEmpty) {
    EXPECT_TRUE(QexPLMKSSet_Empty.IsEmpty());
    EXPECT_TRUE(QexPLMOrderedOSetOfKS_Empty.IsEmpty());
}

} // namespace
