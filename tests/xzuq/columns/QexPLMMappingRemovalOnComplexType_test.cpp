/*
 * Checks three static conversions on QexPLMType values: a meta type to a classification number, a
 * numeric dictionary type to a name prefix, and a meta type to a flag that tells relations from
 * business objects. Input outside the known set gives a fallback, 0 or "ERR_" in the first two,
 * together with one failed check whose text the tests compare. QexCheckCapture collects those
 * checks, so it is created just before the call that should fail.
 */
#include <havrel/QexPLMMappingRemovalOnComplexType.h>

#include <gtest/gtest.h>

#include <qex/QexCheckCapture.h>

namespace {

using M = QexPLMMappingRemovalOnComplexType;

TEST(QexPLMMappingRemovalOnComplexType, ClassifiesMetaTypes) {
    EXPECT_EQ(M::Convert(QexPLMType::EntityType), 1);
    EXPECT_EQ(M::Convert(QexPLMType::RelationType), 2);
    EXPECT_EQ(M::Convert(QexPLMType::ExtensionType), 3);
    EXPECT_EQ(M::Convert(QexPLMType::ConnectionOrPortType), 1);
    EXPECT_EQ(M::Convert(QexPLMType::TableEntryType), 0);
    EXPECT_EQ(M::Convert(QexPLMType::UnknownMetaType), 0);
    QexCheckCapture checks;
    EXPECT_EQ(M::Convert(static_cast<QexPLMType::PLMMetaType>(9)), 0);
    ASSERT_EQ(checks.Failed().size(), 1u);
    EXPECT_EQ(checks.Failed()[0].condition,
              "***ERROR*** Unable to convert current value of QexPLMType::PLMMetaType "
              "into QexPLMTypeId_Classification");
}

TEST(QexPLMMappingRemovalOnComplexType, PrefixesDictionaryTypes) {
    EXPECT_EQ(M::ConvertToStr(4), "BO_");
    EXPECT_EQ(M::ConvertToStr(50), "REL_");
    EXPECT_EQ(M::ConvertToStr(6), "EXT_");
    EXPECT_EQ(M::ConvertToStr(10), "EXT_");
    QexCheckCapture checks;
    EXPECT_EQ(M::ConvertToStr(7), "ERR_");
    ASSERT_EQ(checks.Failed().size(), 1u);
    EXPECT_EQ(checks.Failed()[0].condition, "***ERROR*** Unable to convert current value of "
                                            "QexPLMType::PLMMetaType into BO_ or REL_ or EXT_ or FT_");
}

TEST(QexPLMMappingRemovalOnComplexType, TellsBusinessObjectsFromRelations) {
    // Starting at 7, neither 0 nor 1, proves that the first call writes the flag. The variable is
    // then reused: the relation type sets it to 1, and the failing extension type must still put
    // it back to 0.
    unsigned char relation = 7;
    EXPECT_EQ(M::IsBoOrRel(QexPLMType::EntityType, relation), S_OK);
    EXPECT_EQ(relation, 0);
    EXPECT_EQ(M::IsBoOrRel(QexPLMType::ConnectionOrPortType, relation), S_OK);
    EXPECT_EQ(relation, 0);
    EXPECT_EQ(M::IsBoOrRel(QexPLMType::RelationType, relation), S_OK);
    EXPECT_EQ(relation, 1);
    EXPECT_EQ(M::IsBoOrRel(QexPLMType::ExtensionType, relation), E_FAIL);
    EXPECT_EQ(relation, 0);
}

} // namespace
