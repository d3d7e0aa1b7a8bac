/*
 * Tests a filter leaf, which ties one registered column to an operator, a case sensitivity and a
 * value. The constructor looks the column up in the registry, so the test schema has to be
 * registered before a leaf is built. Equality of leaves means sharing one body, not having equal
 * contents, and the copy and clone tests rest on that.
 */
#include <havrel/QexPLMFTFilterOnAttrDesc.h>

#include <gtest/gtest.h>

#include <qex/QexCheckCapture.h>

#include "FlatTableTestSchema.h"

namespace {

QexPLMFTFilterOnAttrDesc Leaf(const char* column) {
    // Runs for each leaf built, so Register has to tolerate repeated calls.
    FlatTableTestSchema::Register();
    return QexPLMFTFilterOnAttrDesc(QexUloKeyString(FlatTableTestSchema::kParts), QexUloKeyString(column),
                                    RelationalOperator::EQ, CaseSensitivity::eCaseSensitive);
}

QexUloAny Text(const char* text) {
    QexUloAny v;
    v.SetString(text);
    return v;
}

TEST(QexPLMFTFilterOnAttrDesc, ReadsItsRegisteredColumn) {
    const QexPLMFTFilterOnAttrDesc leaf = Leaf("tags");
    EXPECT_EQ(leaf.GetFlatTableName(), QexUloKeyString(FlatTableTestSchema::kParts));
    EXPECT_EQ(leaf.GetAttrName(), QexUloKeyString("tags"));
    EXPECT_EQ(leaf.GetAttrType(), AttrTypes_String);
    EXPECT_EQ(leaf.IsMultivaluated(), 1);
    EXPECT_EQ(leaf.GetRelationOperatorValue(), RelationalOperator::EQ);
    EXPECT_EQ(leaf.GetCaseSensitivityValue(), CaseSensitivity::eCaseSensitive);
    EXPECT_TRUE(leaf.GetAnyValue().IsUnset());
}

TEST(QexPLMFTFilterOnAttrDesc, AnUnknownColumnIsReportedAndKeptNull) {
    QexCheckCapture checks;
    const QexPLMFTFilterOnAttrDesc leaf = Leaf("nosuch");
    EXPECT_FALSE(checks.Failed().empty());
    // The leaf has a body even though its column was not found; only the descriptor inside it is
    // null.
    EXPECT_FALSE(leaf.IsNull());
    EXPECT_TRUE(leaf.GetAttr().IsNull());
    EXPECT_EQ(leaf.GetAttrType(), AttrTypes_None);
}

TEST(QexPLMFTFilterOnAttrDesc, SettingAValueNeverReachesACopy) {
    QexPLMFTFilterOnAttrDesc leaf = Leaf("name");
    ASSERT_EQ(leaf.SetAnyValue(Text("first")), S_OK);
    const QexPLMFTFilterOnAttrDesc copy = leaf;
    // Copying shares the body, so the handles are equal until one of them is given a new value.
    EXPECT_TRUE(copy == leaf);
    ASSERT_EQ(leaf.SetAnyValue(Text("second")), S_OK);
    // Setting the value moved leaf to another body, and the copy keeps "first".
    EXPECT_TRUE(copy != leaf);
    EXPECT_EQ(copy.GetAnyValue(), Text("first"));
    EXPECT_EQ(leaf.GetAnyValue(), Text("second"));
}

TEST(QexPLMFTFilterOnAttrDesc, CloneCopiesEverythingIntoANewBody) {
    QexPLMFTFilterOnAttrDesc leaf = Leaf("count");
    QexUloAny seven;
    seven.SetInteger(7);
    leaf.SetAnyValue(seven);
    QexPLMFTFilterOnAttrDesc clone;
    ASSERT_EQ(clone.Clone(leaf), S_OK);
    // Contents are equal but the bodies differ, so the handles compare unequal. The column
    // descriptor is still the shared one, as the next line shows.
    EXPECT_TRUE(clone != leaf);
    EXPECT_TRUE(clone.GetAttr() == leaf.GetAttr());
    EXPECT_EQ(clone.GetAnyValue(), seven);
    EXPECT_EQ(clone.GetRelationOperatorValue(), RelationalOperator::EQ);
    // A null source leaves the handle as it was.
    ASSERT_EQ(clone.Clone(QexPLMFTFilterOnAttrDesc_Null), S_OK);
    EXPECT_EQ(clone.GetAnyValue(), seven);
}

TEST(QexPLMFTFilterOnAttrDesc, TheNullLeafAnswersFixedValuesAfterAReport) {
    QexCheckCapture checks;
    const QexPLMFTFilterOnAttrDesc null;
    EXPECT_TRUE(null == QexPLMFTFilterOnAttrDesc_Null);
    EXPECT_TRUE(null.GetFlatTableName().IsEmpty());
    EXPECT_TRUE(null.GetAttrName().IsEmpty());
    EXPECT_TRUE(null.GetAttr().IsNull());
    EXPECT_EQ(null.GetAttrType(), AttrTypes_None);
    EXPECT_EQ(null.IsMultivaluated(), 0);
    EXPECT_EQ(null.GetRelationOperatorValue(), RelationalOperator::NoOp);
    EXPECT_EQ(null.GetCaseSensitivityValue(), CaseSensitivity::eDefault);
    EXPECT_TRUE(null.GetAnyValue().IsUnset());
    // Eight getters were called above, with one failed check each; comparing null handles adds
    // none.
    EXPECT_EQ(checks.Failed().size(), 8u);
    QexPLMFTFilterOnAttrDesc target;
    // A null leaf has no column to give a value to, so the call is refused instead of creating a
    // body.
    EXPECT_EQ(target.SetAnyValue(Text("x")), E_UNEXPECTED);
}

} // namespace
