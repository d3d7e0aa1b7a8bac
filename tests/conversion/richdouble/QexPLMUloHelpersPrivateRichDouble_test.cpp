/*
 * Checks the keep-format form of a double, a map with the number under "val" and the entered text
 * under "str", and its relation to plain doubles and QexPLMAttributeRichDouble. A table of values
 * goes through the form tests and the reader of the parts. The other tests build such maps from
 * rich doubles, singly and in lists, and reduce them to plain doubles, also inside a key-value
 * block.
 */
#include <gtest/gtest.h>

#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>
#include <qex/QexCheckCapture.h>

namespace {

// Builds the maps item by item, so that cases can leave out the number or the text.
QexUloAny Map(std::initializer_list<std::pair<const char*, QexUloAny>> items) {
    QexUloAny map = QexUloAny::BuildDefaultValue(QexUloKind_Map);
    for (const auto& [key, value] : items)
        map.SetMapItem(QexUloKeyString(key), value);
    return map;
}
QexUloAny D(double v) {
    QexUloAny a;
    a.SetDouble(v);
    return a;
}
QexUloAny S(const char* s) {
    QexUloAny a;
    a.SetString(s);
    return a;
}

// One value with the expected answers of the three form tests, then the code and the parts given
// by the reader.
struct KeepCase {
    QexUloAny value;
    bool single, list, valid;
    HRESULT hr;
    double number;
    const char* text;
};

// The form tests and the reader do not always agree. A plain double is valid without being in
// either pure form. A map with an empty text is read with S_OK but is not valid. The text "2,5" is
// not accepted as a number, so the read fails and 2.5 is not handed out. A list is valid, even
// with an element that lacks a text, but the reader takes single values only.
std::vector<KeepCase> KeepCases() {
    QexUloAny list = QexUloAny::BuildDefaultValue(QexUloKind_List);
    list.Append(Map({{"val", D(1)}}));
    list.Append(Map({{"val", D(2)}, {"str", S("2.0")}}));
    return {
        {D(2.5), false, false, true, S_OK, 2.5, ""},
        {Map({{"val", D(2.5)}, {"str", S("2.50")}}), true, false, true, S_OK, 2.5, "2.50"},
        {Map({{"str", S("2.50")}}), true, false, false, E_FAIL, 0, ""},
        {Map({{"val", D(2.5)}, {"str", S("")}}), true, false, false, S_OK, 2.5, ""},
        {Map({{"val", D(2.5)}, {"str", S("2,5")}}), true, false, false, E_FAIL, 0, ""},
        {QexUloAny::BuildDefaultValue(QexUloKind_Map), false, false, false, E_UNEXPECTED, 0, ""},
        {list, false, true, true, E_UNEXPECTED, 0, ""},
        {S("x"), false, false, false, E_UNEXPECTED, 0, ""},
    };
}

class KeepFormat : public testing::TestWithParam<KeepCase> {};

TEST_P(KeepFormat, FormsValidityAndParts) {
    const KeepCase& c = GetParam();
    QexCheckCapture checks;
    EXPECT_EQ(QexPLMUloHelpersPrivate::IsPureSingleRichDoubleFormat(c.value), c.single);
    EXPECT_EQ(QexPLMUloHelpersPrivate::IsPureListRichDoubleFormat(c.value), c.list);
    EXPECT_EQ(QexPLMUloHelpersPrivate::IsValidKeepFormat(c.value), c.valid);
    // The number and the text start with values no case expects, which shows that the reader
    // resets both even when it fails.
    double number = -1;
    QexUnicodeString text("old");
    QexUloKeyString unit, dim;
    EXPECT_EQ(
        QexPLMUloHelpersPrivate::GetDoubleAndUnitAndDimUsingKeepFormat(c.value, number, text, unit, dim),
        c.hr);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(text.str(), c.text);
}

// Names each case after its position in the table, so case2 is the map with a text but no number.
INSTANTIATE_TEST_SUITE_P(Values, KeepFormat, testing::ValuesIn(KeepCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RichDouble, UnitAndDimensionAreKeptExactly) {
    const QexPLMAttributeRichDouble rich(0.1, "0.10", QexUloKeyString("mm"), QexUloKeyString("LENGTH"));
    QexUloAny kept;
    // The second argument chooses the form: 1 keeps the text, unit and dimension, 0 leaves only
    // the number.
    ASSERT_EQ(QexPLMUloHelpersPrivate::SetAnyUsingRichDouble(rich, 1, kept), S_OK);
    double number = 0;
    QexUnicodeString text;
    QexUloKeyString unit, dim;
    ASSERT_EQ(QexPLMUloHelpersPrivate::GetDoubleAndUnitAndDimUsingKeepFormat(kept, number, text, unit, dim),
              S_OK);
    EXPECT_EQ(number, 0.1);
    EXPECT_EQ(text.str(), "0.10");
    EXPECT_EQ(unit, QexUloKeyString("mm"));
    EXPECT_EQ(dim, QexUloKeyString("LENGTH"));
    QexPLMAttributeRichDouble back;
    ASSERT_TRUE(QexPLMAttributeRichDouble::FromAny(kept, back));
    EXPECT_EQ(back, rich);

    QexUloAny plain;
    ASSERT_EQ(QexPLMUloHelpersPrivate::SetAnyUsingRichDouble(rich, 0, plain), S_OK);
    EXPECT_EQ(plain, D(0.1));
    // Keeping is asked for, but this rich double has no text, unit or dimension, so the result is
    // a plain 3 and not a map.
    ASSERT_EQ(QexPLMUloHelpersPrivate::SetAnyUsingRichDouble(QexPLMAttributeRichDouble(3), 1, plain), S_OK);
    EXPECT_EQ(plain, D(3));
}

TEST(RichDouble, ListsKeepOrReduce) {
    const QexUloArray<QexPLMAttributeRichDouble> values = {
        QexPLMAttributeRichDouble(1.5, "1.50", {}, {}),
        QexPLMAttributeRichDouble(2, "2", QexUloKeyString("m"), {})};
    QexUloAny kept, reduced;
    ASSERT_EQ(QexPLMUloHelpersPrivate::SetAnyUsingRichDoubles(values, 1, kept), S_OK);
    EXPECT_TRUE(QexPLMUloHelpersPrivate::IsPureListRichDoubleFormat(kept));
    QexUnicodeString text;
    QexUloAny second;
    // Elements are counted from 1, so this is the 2 with the unit m.
    ASSERT_EQ(kept.GetElement(2, second), S_OK);
    ASSERT_EQ(QexPLMUloHelpersPrivate::GetDoubleAsStrUsingKeepFormat(second, text), S_OK);
    EXPECT_EQ(text.str(), "2");
    AttrTypes type = AttrTypes_None;
    unsigned char multi = 0;
    // The elements are maps, yet the list is still reported as a multi-valued double.
    EXPECT_EQ(QexPLMUloHelpers::GetType(kept, type, multi), S_OK);
    EXPECT_EQ(type, AttrTypes_Double);
    EXPECT_EQ(multi, 1);

    ASSERT_EQ(QexPLMUloHelpersPrivate::SetAnyUsingRichDoubles(values, 0, reduced), S_OK);
    QexRawColldouble doubles;
    ASSERT_EQ(QexPLMUloHelpers::GetDouble(reduced, doubles), S_OK);
    EXPECT_EQ(doubles, (QexRawColldouble{1.5, 2}));

    bool changed = false;
    // Works in place: kept itself is the list of plain doubles afterwards.
    ASSERT_EQ(QexPLMUloHelpersPrivate::ConvertAnyRemovingRichDoubleFormat(kept, changed), S_OK);
    EXPECT_TRUE(changed);
    QexRawColldouble plain;
    ASSERT_EQ(QexPLMUloHelpers::GetDouble(kept, plain), S_OK);
    EXPECT_EQ(plain, doubles);
    QexUloAny str = S("x");
    // changed is still true from the call before, so the false below shows that it is written even
    // when there is nothing to reduce.
    ASSERT_EQ(QexPLMUloHelpersPrivate::ConvertAnyRemovingRichDoubleFormat(str, changed), S_OK);
    EXPECT_FALSE(changed);
    EXPECT_EQ(str, S("x"));
}

TEST(RichDouble, BlocksAreReducedInPlaceWithTheirFlags) {
    QexUloKeyValueBlock block;
    // The flags have a bit above the lowest two, so a reduction that rebuilt them from the value
    // would lose it.
    block.SetValue(QexUloKeyString("a"), Map({{"val", D(4)}, {"str", S("4.0")}}), 0x101);
    block.SetValue(QexUloKeyString("b"), S("keep"), 1);
    ASSERT_EQ(QexPLMUloHelpersPrivate::ConvertKvbRemovingRichDoubleFormat(block), S_OK);
    QexUloAny a;
    unsigned int flags = 0;
    ASSERT_EQ(block.GetValue(QexUloKeyString("a"), a), S_OK);
    EXPECT_EQ(a, D(4));
    ASSERT_EQ(block.GetFlags(QexUloKeyString("a"), flags), S_OK);
    EXPECT_EQ(flags, 0x101u);

    QexUloKeyValueBlock bad;
    // A text without a number cannot be reduced to a double, so the whole call fails.
    bad.SetValue(QexUloKeyString("x"), Map({{"str", S("1")}}), 1);
    QexCheckCapture checks;
    EXPECT_EQ(QexPLMUloHelpersPrivate::ConvertKvbRemovingRichDoubleFormat(bad), E_FAIL);
}

} // namespace
