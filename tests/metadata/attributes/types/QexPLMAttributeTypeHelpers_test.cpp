/*
 * Checks the conversions between attribute types, value kinds, dictionary type numbers and
 * QexPLMUloAttr, and then two settings read from the environment. Tables list the accepted values;
 * for the refused ones the tests fix the code, what the output holds afterwards and whether
 * something is logged. These three differ from one converter to the next, so callers cannot swap
 * them freely. Outputs start with a value other than the expected one, which shows whether they
 * were written.
 */
#include <gtest/gtest.h>

#include <havrel/QexPLMAdpAPIMigration.h>
#include <havrel/QexPLMAttributeTypeHelpers.h>
#include <havrel/QexPLMAttributeTypeHelpersPrivate.h>
#include <havrel/QexPLMUloAttrToolbox.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexTraceCapture.h>

namespace {

// The first kind is the plain one and also converts back to the type. The other two come from the
// three-argument Convert: a string stays String with no element kind, while Binary becomes a List
// with Binary elements.
struct KindCase {
    AttrTypes type;
    QexUloKind kind, listKind, listElementKind;
};
const KindCase kKinds[] = {
    {AttrTypes_String, QexUloKind_String, QexUloKind_String, QexUloKind_Unset},
    {AttrTypes_Integer, QexUloKind_Integer, QexUloKind_Integer, QexUloKind_Unset},
    {AttrTypes_Binary, QexUloKind_Binary, QexUloKind_List, QexUloKind_Binary},
    {AttrTypes_Double, QexUloKind_Double, QexUloKind_Double, QexUloKind_Unset},
    {AttrTypes_Date, QexUloKind_Date, QexUloKind_Time, QexUloKind_Date},
    {AttrTypes_Boolean, QexUloKind_Boolean, QexUloKind_Boolean, QexUloKind_Unset},
    {AttrTypes_Enum, QexUloKind_Enum, QexUloKind_Reference, QexUloKind_Enum},
};

TEST(QexPLMAttributeTypeHelpers, EveryTypeOfTheTableHasItsKindsWithoutLog) {
    QexTraceCapture capture;
    for (const KindCase& c : kKinds) {
        // Adds the type to every failure message of this pass, since the checks themselves do not
        // name it.
        SCOPED_TRACE(c.type);
        EXPECT_EQ(QexPLMAttributeTypeHelpers::Convert(c.type), c.kind);
        QexUloKind kind = QexUloKind_Unset, element = QexUloKind_Unset;
        EXPECT_EQ(QexPLMAttributeTypeHelpers::Convert(c.type, kind), S_OK);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(QexPLMAttributeTypeHelpersPrivate::Convert(c.type), c.kind);
        EXPECT_EQ(QexPLMAttributeTypeHelpersPrivate::SpecificConversionForTCLParser(c.type, kind), S_OK);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(QexPLMAttributeTypeHelpersPrivate::Convert(c.type, kind, element), S_OK);
        EXPECT_EQ(kind, c.listKind);
        EXPECT_EQ(element, c.listElementKind);
        AttrTypes back = AttrTypes_None;
        EXPECT_EQ(QexPLMAttributeTypeHelpersPrivate::Convert(c.kind, back), S_OK);
        EXPECT_EQ(back, c.type);
    }
    // Checked after the loop, so it covers all conversions of all rows.
    EXPECT_TRUE(capture.Abends().empty());
}

TEST(QexPLMAttributeTypeHelpers, TypesOutsideTheTableAnswerTheirCodeAndLog) {
    QexTraceCapture capture;
    QexUloKind kind = QexUloKind_Integer, element = QexUloKind_Integer;
    // The two helper classes differ for an unknown type: Invalid here, but Unset from the private
    // one below.
    EXPECT_EQ(QexPLMAttributeTypeHelpers::Convert(AttrTypes_None), QexUloKind_Invalid);
    EXPECT_EQ(QexPLMAttributeTypeHelpers::Convert(AttrTypes_None, kind), E_FAIL);
    EXPECT_EQ(kind, QexUloKind_Invalid);
    EXPECT_EQ(QexPLMAttributeTypeHelpersPrivate::Convert(AttrTypes_None), QexUloKind_Unset);
    EXPECT_EQ(QexPLMAttributeTypeHelpersPrivate::Convert(AttrTypes_None, kind, element), E_NOTIMPL);
    EXPECT_EQ(kind, QexUloKind_Invalid);
    EXPECT_EQ(element, QexUloKind_Invalid);
    // One entry for each of the four refusals above, in call order: two from the public helper,
    // then two from the private one.
    const std::vector<std::string> expected = {
        "***ERROR*** Unknown attribute type.", "***ERROR*** Unknown attribute type.",
        "please finish to implement in this code", "please finish to implement in this code"};
    EXPECT_EQ(capture.Abends(), expected);
    // Emptied so that the last check sees only the next conversion, which fails without logging.
    capture.Clear();
    kind = QexUloKind_Integer;
    EXPECT_EQ(QexPLMAttributeTypeHelpersPrivate::SpecificConversionForTCLParser(AttrTypes_None, kind),
              E_FAIL);
    EXPECT_EQ(kind, QexUloKind_Invalid);
    EXPECT_TRUE(capture.Abends().empty());
}

TEST(QexPLMAttributeTypeHelpers, KindsBackToTypes) {
    QexTraceCapture capture;
    AttrTypes type = AttrTypes_String;
    // Uuid and Binary both lead to AttrTypes_Binary, so a Uuid converted there and back returns as
    // Binary.
    EXPECT_EQ(QexPLMAttributeTypeHelpersPrivate::Convert(QexUloKind_Uuid, type), S_OK);
    EXPECT_EQ(type, AttrTypes_Binary);
    EXPECT_EQ(QexPLMAttributeTypeHelpersPrivate::Convert(QexUloKind_List, type), E_NOTIMPL);
    EXPECT_EQ(type, AttrTypes_None);
    EXPECT_EQ(capture.Abends().size(), 1u);
}

TEST(QexPLMAttributeTypeHelpers, DictionaryPrimitiveTypes) {
    QexTraceCapture capture;
    // 10 and 11 give the same types as 2 and 4, so the number cannot be recovered from the type.
    const std::pair<int, AttrTypes> cases[] = {
        {1, AttrTypes_Boolean}, {2, AttrTypes_Integer}, {3, AttrTypes_Double},   {4, AttrTypes_String},
        {5, AttrTypes_Binary},  {6, AttrTypes_Date},    {10, AttrTypes_Integer}, {11, AttrTypes_String}};
    for (const auto& [primitive, expected] : cases) {
        AttrTypes type = AttrTypes_None;
        EXPECT_EQ(QexPLMAttributeTypeHelpersPrivate::Convert(primitive, type), S_OK) << primitive;
        EXPECT_EQ(type, expected) << primitive;
    }
    // The values just outside the accepted ones, 0 and 12, and the gap from 7 to 9. A refusal
    // resets the type to None, without a log entry.
    for (int primitive : {0, 7, 8, 9, 12}) {
        AttrTypes type = AttrTypes_String;
        EXPECT_EQ(QexPLMAttributeTypeHelpersPrivate::Convert(primitive, type), E_FAIL) << primitive;
        EXPECT_EQ(type, AttrTypes_None);
    }
    EXPECT_TRUE(capture.Abends().empty());
}

TEST(QexPLMUloAttrToolbox, ConvertsTheSixShapesBothWaysAndRefusesTheRest) {
    // The first six values have the same numbers in both enumerations, so one counter checks both
    // directions.
    for (int t = 0; t <= 5; ++t) {
        QexPLMUloAttr kind = QexPLMUloAttr_Unknown;
        AttrTypes type = AttrTypes_None;
        EXPECT_EQ(QexPLMUloAttrToolbox::Convert(static_cast<AttrTypes>(t), kind), S_OK);
        EXPECT_EQ(kind, t);
        EXPECT_EQ(QexPLMUloAttrToolbox::Convert(kind, type), S_OK);
        EXPECT_EQ(type, t);
    }
    QexPLMUloAttr kind = QexPLMUloAttr_Unknown;
    EXPECT_EQ(QexPLMUloAttrToolbox::Convert(AttrTypes_None, kind), S_OK);
    EXPECT_EQ(kind, QexPLMUloAttr_None);
    kind = QexPLMUloAttr_Unknown;
    EXPECT_EQ(QexPLMUloAttrToolbox::Convert(AttrTypes_Enum, kind), E_FAIL);
    // A refusal leaves the output as it was, whereas the private helpers above overwrite it with
    // Invalid or None.
    EXPECT_EQ(kind, QexPLMUloAttr_Unknown);
    AttrTypes type = AttrTypes_String;
    EXPECT_EQ(QexPLMUloAttrToolbox::Convert(QexPLMUloAttr_None, type), S_OK);
    EXPECT_EQ(type, AttrTypes_None);
    for (QexPLMUloAttr k :
         {QexPLMUloAttr_PLMID, QexPLMUloAttr_TypeId, QexPLMUloAttr_Unknown, QexPLMUloAttr_Enum}) {
        // Set again on each pass, so that every refusal is checked against a known value.
        type = AttrTypes_String;
        EXPECT_EQ(QexPLMUloAttrToolbox::Convert(k, type), E_FAIL);
        EXPECT_EQ(type, AttrTypes_String);
    }
}

// The variant-migration settings are read once per process: each case runs in its own process and
// sets its variables before the first read.
TEST(QexPLMAdpAPIMigration, SettingsAreOffWithoutTheirVariables) {
    if (!QexEnvOverride::Unset("PLM_VARIANTIMPL") || !QexEnvOverride::Unset("PLM_VARIANTIMPL_FULLYFINISHED"))
        GTEST_SKIP() << "the settings were read earlier in this process";
    EXPECT_EQ(QexPLMAdpAPIMigration::QexVariantMigration(), 0);
    EXPECT_EQ(QexPLMAdpAPIMigration::IsQexVariantMigrationFullyFinished(), 0);
}

TEST(QexPLMAdpAPIMigration, SettingsAreOnWhenTheirVariablesArePresentEvenEmpty) {
    // Only presence counts: even the text "0" turns a setting on. Set returns false once the
    // settings have been read, and the case is then skipped.
    if (!QexEnvOverride::Set("PLM_VARIANTIMPL", "") ||
        !QexEnvOverride::Set("PLM_VARIANTIMPL_FULLYFINISHED", "0"))
        GTEST_SKIP() << "the settings were read earlier in this process";
    EXPECT_EQ(QexPLMAdpAPIMigration::QexVariantMigration(), 1);
    EXPECT_EQ(QexPLMAdpAPIMigration::IsQexVariantMigrationFullyFinished(), 1);
}

} // namespace
