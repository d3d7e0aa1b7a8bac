/*
 * Fills a query filter for one dictionary type and reads back its classification, a set of bits
 * saying which kinds of content were added. Additions set bits that IsEmpty tests against a mask,
 * while refused additions leave them clear. Comparison and hashing look at the type and ignore the
 * content.
 */
#include <gtest/gtest.h>

#include <qex/QexCheckCapture.h>

#include "AttributeDictionaryFixture.h"

#include <havrel/QexPLMQFTypeClassifCst.h>
#include <havrel/QexPLMQueryFilterType.h>

namespace {

class QexPLMQueryFilterTypeTest : public AttributeDictionaryFixture {};

TEST_F(QexPLMQueryFilterTypeTest, ClassifiesWhatWasAdded) {
    const QexPLMQFTypeClassifCst& c = QexPLMQFTypeClassifCst::s();
    QexPLMQueryFilterType part(Type("AttrPart"));
    EXPECT_TRUE(part.IsEmpty(0xFF));
    // A criterion that was never entered reads as 1, the default value.
    EXPECT_EQ(part.GetFilterSelectCriteria(QueryInfo(3)), 1);
    // The default value sets nothing.
    part.AddFilterSelectCriteria(QueryInfo(2), QueryValue(1));
    EXPECT_TRUE(part.IsEmpty(c.SelectCriteria));
    part.AddFilterSelectCriteria(QueryInfo(2), QueryValue(5));
    // Going back to the default restores the value read, but the classification bit set by the 5
    // stays.
    part.AddFilterSelectCriteria(QueryInfo(2), QueryValue(1));
    EXPECT_FALSE(part.IsEmpty(c.SelectCriteria)); // never cleared
    EXPECT_EQ(part.GetFilterSelectCriteria(QueryInfo(2)), 1);
    ASSERT_EQ(part.AddAttr(QexUloKeyString("A_string")), S_OK);
    ASSERT_EQ(part.AddAttr(QexUloKeyString("A_string")), S_OK);
    EXPECT_EQ(part.GetListAttr().Size(), 1);
    part.AddAssociatedObj(QexPLMStrongRelationshipId::eV_Owner);
    part.AddAssociatedObj(QexPLMStrongRelationshipId::eV_Owner);
    // Unlike attributes, associated objects are not merged: the same one added twice is listed
    // twice.
    EXPECT_EQ(part.ListAssociatedObj().Size(), 2);
    part.AddMandatorySemanticRelation(QexUloKeyString("SampleOwner"));
    EXPECT_EQ(part.GetClassification(),
              c.Attributes | c.AssociatedObjects | c.SelectCriteria | c.MandatorySemanticRelations);
    EXPECT_TRUE(part.IsEmpty(c.Sixth));
}

TEST_F(QexPLMQueryFilterTypeTest, RefusesWhatTheTypeDoesNotHave) {
    // Collects the checks that the bad arguments trip, so that the last line can assert that some
    // did.
    QexCheckCapture checks;
    QexPLMQueryFilterType part(Type("AttrPart"));
    EXPECT_EQ(part.AddAttr(QexUloKeyString("V_nothing")), E_INVALIDARG);
    EXPECT_EQ(part.AddAttr(static_cast<QexPLMAttribute*>(nullptr)), E_INVALIDARG);
    EXPECT_TRUE(part.IsEmpty(0xFF));
    EXPECT_EQ(part.GetFilterSelectCriteria(QueryInfo(0)), 1); // never entered
    QexPLMQueryFilterType none(nullptr);
    EXPECT_EQ(none.AddAttr(QexUloKeyString("A_string")), E_INVALIDARG);
    EXPECT_EQ(none.GetType(), nullptr);
    EXPECT_FALSE(checks.Failed().empty());
}

TEST_F(QexPLMQueryFilterTypeTest, OrdersByTypeAloneAndNeverComparesANullType) {
    QexPLMQueryFilterType a(Type("AttrPart")), b(Type("AttrPart")), none;
    // Gives b content that a lacks, so the equal comparison and hash show that content plays no
    // part.
    b.AddAssociatedObj(QexPLMStrongRelationshipId::eV_Owner);
    EXPECT_EQ(a.Compare(b), 0);
    EXPECT_EQ(a.Hash(), b.Hash());
    // A filter without a type sorts after one with a type, and swapping the operands flips the
    // sign.
    EXPECT_EQ(none.Compare(a), 1);
    EXPECT_EQ(a.Compare(none), -1);
    QexPLMQueryFilterType copy(b);
    EXPECT_EQ(copy.GetClassification(), b.GetClassification());
    QexPLMType* type = copy.GetType();
    ASSERT_NE(type, nullptr);
    // GetType handed over a reference of its own, which has to be released here.
    type->Release();
}

} // namespace
