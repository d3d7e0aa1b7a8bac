/*
 * Checks the column descriptions built from a kind alone, with or without a key, and the
 * conversion of attribute types to kinds. The caller's settings must come back from the
 * description's getters, and multi-valued columns must also get an empty list as their default. A
 * refused kind gives a default description and exactly one failed check. The element kind of the
 * empty list depends on a global activation setting, which the test concerned switches and puts
 * back.
 */
#include <havrel/QexTCLFieldDescriptionHelper.h>

#include <gtest/gtest.h>

#include <qex/QexCheckCapture.h>
#include <qex/QexOxDevActivationTesting.h>

namespace {

using QexA5::FieldDescription;
using H = QexTCLFieldDescriptionHelper;

// Recognises what the helper returns on refusal: kind Invalid, empty key and no flags. The refused
// calls below pass settings that would otherwise show up in these fields, so a half-filled
// description does not pass.
bool IsDefault(const FieldDescription& f) {
    return f.GetValueKind() == QexUloKind_Invalid && f.GetKey().IsEmpty() && f.GetFlags() == 0;
}

TEST(QexTCLFieldDescriptionHelper, SingleValuedColumnsCarryTheCallersSettings) {
    const QexUloKeyString key("name");
    // The key also serves as the label. The first bool asks for kAcceptEmpty, the last one for
    // kFlag0, and the 7 becomes number A; number B stays 0, since a single-valued column has no
    // argument for it.
    const FieldDescription f = H::CreateSingleDef(key, QexUloKind_String, true, true, true, 7);
    EXPECT_EQ(f.GetKey(), key);
    EXPECT_EQ(f.GetLabel(), key);
    EXPECT_EQ(f.GetParsedKind(), QexUloKind_String);
    EXPECT_EQ(f.GetValueKind(), QexUloKind_String);
    EXPECT_EQ(f.GetFlags(), FieldDescription::kFlag0 | FieldDescription::kAcceptEmpty);
    EXPECT_EQ(f.GetByteSetting(), 1);
    EXPECT_EQ(f.GetNumberA(), 7);
    EXPECT_EQ(f.GetNumberB(), 0);
    EXPECT_FALSE(f.HasMultiValuedDefault());
    const FieldDescription date = H::CreateSingleDef(QexUloKind_Date, true, false, false, 0);
    EXPECT_EQ(date.GetFlags(), FieldDescription::kAcceptEmpty);
    EXPECT_EQ(date.GetValueKind(), QexUloKind_Date);
}

TEST(QexTCLFieldDescriptionHelper, RefusedKindsGiveTheDefaultAfterOneFailedCheck) {
    // Time, List and Reference are refused even when empty values are accepted. Date is refused
    // only without that setting, as the Date column in the test above shows. An enumeration is
    // refused both ways, because its values can only come from an attribute. A null condition
    // means that only the number of failed checks is compared.
    struct Case {
        QexUloKind kind;
        bool acceptEmpty;
        const char* condition;
    } cases[] = {
        {QexUloKind_Time, true, nullptr},
        {QexUloKind_List, true, nullptr},
        {QexUloKind_Reference, true, nullptr},
        {QexUloKind_Date, false, nullptr},
        {QexUloKind_Enum, false, nullptr},
        {QexUloKind_Enum, true,
         "***ERROR*** Please use QexTCLFieldDescriptionHelper::CreateSingleDef with QexPLMType and "
         "QexPLMAttribute."},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count at one; a shared one would add up over the
        // table.
        QexCheckCapture checks;
        EXPECT_TRUE(IsDefault(H::CreateSingleDef(QexUloKeyString("k"), c.kind, c.acceptEmpty, true, true, 1)))
            << c.kind;
        ASSERT_EQ(checks.Failed().size(), 1u) << c.kind;
        if (c.condition) {
            EXPECT_EQ(checks.Failed()[0].condition, c.condition);
        }
    }
    QexCheckCapture checks;
    EXPECT_TRUE(IsDefault(H::CreateMultiDef(QexUloKind_Enum, true, false, 1, 2)));
    EXPECT_TRUE(IsDefault(H::CreateMultiDef(QexUloKind_Time, true, false, 1, 2)));
    ASSERT_EQ(checks.Failed().size(), 2u);
    EXPECT_EQ(checks.Failed()[0].condition,
              "***ERROR*** Please use QexTCLFieldDescriptionHelper::CreateMultiDef with QexPLMType and "
              "QexPLMAttribute.");
}

TEST(QexTCLFieldDescriptionHelper, MultiValuedColumnsHaveAnEmptyListDefault) {
    // The setting is static and outlives the test, so the test fixes it before the first column
    // and sets it to false again at the end. While it is false, the default list has element kind
    // Unset whatever the column's kind.
    QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported(false);
    const FieldDescription f =
        H::CreateMultiDef(QexUloKeyString("tags"), QexUloKind_String, false, true, 3, 4);
    EXPECT_EQ(f.GetFlags(),
              FieldDescription::kMultiValued | FieldDescription::kMultiShape | FieldDescription::kFlag0);
    EXPECT_EQ(f.GetNumberA(), 3);
    EXPECT_EQ(f.GetNumberB(), 4);
    ASSERT_TRUE(f.HasMultiValuedDefault());
    EXPECT_EQ(f.GetMultiValuedDefault().GetKind(), QexUloKind_List);
    EXPECT_EQ(f.GetMultiValuedDefault().GetElementKind(), QexUloKind_Unset);
    EXPECT_EQ(f.GetMultiValuedDefault().GetSize(), 0);

    QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported(true);
    // With the setting on, the list takes the column's own kind, so a Double column gets Double
    // elements. Column is the exception shown next: its elements are Binary.
    EXPECT_EQ(
        H::CreateMultiDef(QexUloKind_Double, true, false, 0, 0).GetMultiValuedDefault().GetElementKind(),
        QexUloKind_Double);
    EXPECT_EQ(
        H::CreateMultiDef(QexUloKind_Column, true, false, 0, 0).GetMultiValuedDefault().GetElementKind(),
        QexUloKind_Binary);
    QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported(false);
}

TEST(QexTCLFieldDescriptionHelper, ParsesAttributeTypesInTheirKinds) {
    const std::pair<AttrTypes, QexUloKind> cases[] = {
        {AttrTypes_String, QexUloKind_String}, {AttrTypes_Integer, QexUloKind_Integer},
        {AttrTypes_Binary, QexUloKind_Binary}, {AttrTypes_Double, QexUloKind_Double},
        {AttrTypes_Date, QexUloKind_Date},     {AttrTypes_Boolean, QexUloKind_Boolean},
        {AttrTypes_Enum, QexUloKind_Enum},
    };
    for (const auto& [type, expected] : cases) {
        // Starts from Unset, which no row expects, so the comparison proves that the call wrote
        // the kind.
        QexUloKind kind = QexUloKind_Unset;
        EXPECT_EQ(H::SpecificConversionForTCLParser(type, kind), S_OK);
        EXPECT_EQ(kind, expected);
    }
    QexUloKind kind = QexUloKind_Unset;
    // A type without a matching kind fails and also overwrites the output with Invalid, so a
    // caller that ignores the result does not go on with an older kind.
    EXPECT_EQ(H::SpecificConversionForTCLParser(AttrTypes_None, kind), E_FAIL);
    EXPECT_EQ(kind, QexUloKind_Invalid);
}

} // namespace
