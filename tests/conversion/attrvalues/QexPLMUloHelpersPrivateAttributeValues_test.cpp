/*
 * Takes values through QexUloAny, QexPLMAttributeValue and QexUloKeyValueBlock and back, expecting
 * equality at each stop. The first test runs a table of shapes through the whole path, and the
 * others cover mismatched shapes, doubles that keep their entered text, and lists of enumerations.
 * The activation switch is shared state outside the tests, so those that set it call Reset at
 * their end.
 */
#include <gtest/gtest.h>

#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexOxDevActivationTesting.h>

namespace {

using P = QexPLMUloHelpersPrivate;

// A value together with the type and multi it must be converted under. The two have to describe
// the value truthfully, since the conversions refuse a mismatch.
struct Shape {
    AttrTypes type;
    // 0 for a single value, 1 for a list.
    unsigned char multi;
    QexUloAny value;
};

// The order matters: the round trip names its block entries a0 to a14 after the position in this
// table and later looks some up by name. Inserting a shape before the end shifts those names. For
// example, a8 is the integer list and a13 the empty string.
std::vector<Shape> Shapes() {
    std::vector<Shape> shapes;
    QexUloAny a;
    a.SetString("s");
    shapes.push_back({AttrTypes_String, 0, a});
    a.SetInteger(-4);
    shapes.push_back({AttrTypes_Integer, 0, a});
    a.SetDouble(0.5);
    shapes.push_back({AttrTypes_Double, 0, a});
    a.SetBoolean(true);
    shapes.push_back({AttrTypes_Boolean, 0, a});
    a.SetTime(-3);
    shapes.push_back({AttrTypes_Date, 0, a});
    a.SetBinary(QexBinary("ab", 2));
    shapes.push_back({AttrTypes_Binary, 0, a});
    a.SetEnum(QexUloKeyString("Red"), 2);
    shapes.push_back({AttrTypes_Enum, 0, a});
    QexPLMUloHelpers::SetString(a, QexListValQexUnicodeString{"x", "y"});
    shapes.push_back({AttrTypes_String, 1, a});
    QexPLMUloHelpers::SetInteger(a, QexRawCollint{1});
    shapes.push_back({AttrTypes_Integer, 1, a});
    QexPLMUloHelpers::SetDouble(a, QexRawColldouble{1.25, 2});
    shapes.push_back({AttrTypes_Double, 1, a});
    // 1LL << 36 does not fit in 32 bits, so a conversion that narrowed the time would be noticed.
    QexPLMUloHelpers::SetTime(a, QexListValQexTime{QexTime(1LL << 36)});
    shapes.push_back({AttrTypes_Date, 1, a});
    QexPLMUloHelpers::SetBinary(a, QexListValQexBinary{QexBinary("c", 1)});
    shapes.push_back({AttrTypes_Binary, 1, a});
    QexPLMUloHelpers::SetBoolean(a, QexListValQexBoolean{0, 1});
    shapes.push_back({AttrTypes_Boolean, 1, a});
    // The last two shapes have a type but no value, one single and one multi-valued. They are the
    // ones that lead to flags without bit 0.
    shapes.push_back({AttrTypes_String, 0, QexUloAny::BuildEmptyTarget(QexUloKind_String, false)});
    shapes.push_back({AttrTypes_Integer, 1, QexUloAny::BuildEmptyTarget(QexUloKind_Integer, true)});
    return shapes;
}

TEST(AttributeValueRoad, AnyValueAttributeValueBlockAndBack) {
    QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported(true);
    QexUloKeyValueBlock block;
    int i = 0;
    for (const Shape& s : Shapes()) {
        // Adds the position of the shape to any failure message from this pass.
        SCOPED_TRACE(i);
        QexPLMAttributeValue value;
        ASSERT_EQ(P::_ConvertAnyToPLMAttributeValue(value, s.type, s.multi, false, false, s.value, false),
                  S_OK);
        EXPECT_EQ(value.GetType(), s.type);
        QexUloAny back;
        ASSERT_EQ(P::_ConvertPLMAttributeValueToAny(back, s.type, s.multi, false, false, value, false), S_OK);
        EXPECT_EQ(back, s.value);
        // The block entry carries bit 0 for a value, bit 1 for a list.
        const unsigned int flags = (value.IsUnsetOrEmptyList() ? 0u : 1u) | (s.multi ? 2u : 0u);
        const QexUloKeyString name("a" + std::to_string(i++));
        ASSERT_EQ(block.SetValueAndMask(name, back, flags, 3), S_OK);
        QexUloAny fromBlock;
        block.GetValue(name, fromBlock);
        EXPECT_EQ(fromBlock, s.value);
    }
    // Starts at 9, which no entry carries, so the first check cannot pass on a leftover.
    unsigned int flags = 9;
    block.GetFlags(QexUloKeyString("a0"), flags);
    EXPECT_EQ(flags, 1u);
    block.GetFlags(QexUloKeyString("a8"), flags);
    EXPECT_EQ(flags, 3u);
    block.GetFlags(QexUloKeyString("a13"), flags);
    EXPECT_EQ(flags, 0u);
    block.GetFlags(QexUloKeyString("a14"), flags);
    EXPECT_EQ(flags, 2u);
    QexOxDevActivationTesting::Reset();
}

// Both directions refuse a value whose shape differs from the one asked for, but with different
// codes: E_UNEXPECTED towards the attribute value, E_INVALIDARG on the way back.
TEST(AttributeValueRoad, ShapesMustMatch) {
    QexCheckCapture checks;
    QexUloAny one;
    one.SetInteger(1);
    QexPLMAttributeValue value;
    EXPECT_EQ(P::_ConvertAnyToPLMAttributeValue(value, AttrTypes_Integer, 1, false, false, one, false),
              E_UNEXPECTED);
    EXPECT_EQ(P::_ConvertAnyToPLMAttributeValue(value, AttrTypes_String, 0, false, false, one, false),
              E_UNEXPECTED);
    QexPLMAttributeValue list;
    list.SetIntegers(QexRawCollint{1, 2});
    QexUloAny out;
    EXPECT_EQ(P::_ConvertPLMAttributeValueToAny(out, AttrTypes_Integer, 0, false, false, list, false),
              E_INVALIDARG);
    QexPLMAttributeValue single;
    single.SetInteger(1);
    EXPECT_EQ(P::_ConvertPLMAttributeValueToAny(out, AttrTypes_Integer, 1, false, false, single, false),
              E_INVALIDARG);
    // Neither refused call has written to the output.
    EXPECT_TRUE(out.IsUnset());
}

TEST(AttributeValueRoad, KeepFormatDoublesKeepTheirTextOnlyWhenAsked) {
    QexPLMAttributeValue value;
    value.SetRichDoubles(QexUloArray<QexPLMAttributeRichDouble>{
        QexPLMAttributeRichDouble(2.5, "2.50", QexUloKeyString("mm"), QexUloKeyString()),
        QexPLMAttributeRichDouble(1, "1.0", {}, {})});
    QexUloAny kept, plain;
    // The two calls differ only in the last argument. With true each element keeps its entered
    // text, with false it is reduced to the number.
    ASSERT_EQ(P::_ConvertPLMAttributeValueToAny(kept, AttrTypes_Double, 1, true, false, value, true), S_OK);
    ASSERT_EQ(P::_ConvertPLMAttributeValueToAny(plain, AttrTypes_Double, 1, true, false, value, false), S_OK);
    EXPECT_TRUE(P::IsPureListRichDoubleFormat(kept));
    QexUloAny first;
    // Elements are counted from 1, so this is the 2.5 entered as 2.50. The number alone could not
    // give back the trailing zero.
    kept.GetElement(1, first);
    QexUnicodeString text;
    EXPECT_EQ(P::GetDoubleAsStrUsingKeepFormat(first, text), S_OK);
    EXPECT_EQ(text.str(), "2.50");
    QexRawColldouble doubles;
    ASSERT_EQ(QexPLMUloHelpers::GetDouble(plain, doubles), S_OK);
    EXPECT_EQ(doubles, (QexRawColldouble{2.5, 1}));
    // And back into an attribute value: the entered texts survive.
    QexPLMAttributeValue again;
    ASSERT_EQ(P::_ConvertAnyToPLMAttributeValue(again, AttrTypes_Double, 1, true, false, kept, true), S_OK);
    EXPECT_EQ(again, value);
}

TEST(AttributeValueRoad, EnumerationListsFollowTheSwitch) {
    QexPLMAttributeValue value;
    value.SetEnums(
        QexUloArray<QexPLMAttributeEnumValue>{{1, QexUloKeyString("A")}, {2, QexUloKeyString("B")}});
    // Runs with the switch in both positions, because the form of the list depends on it while the
    // result of the round trip must not.
    for (bool on : {false, true}) {
        QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported(on);
        QexUloAny out;
        ASSERT_EQ(P::_ConvertPLMAttributeValueToAny(out, AttrTypes_Enum, 1, false, false, value, false),
                  S_OK);
        EXPECT_EQ(out.GetKind(), QexUloKind_List);
        // With the switch off the list does not announce an element kind. GetType still has to
        // answer AttrTypes_Enum in both cases, and the way back has to accept both forms.
        EXPECT_EQ(out.GetElementKind(), on ? QexUloKind_Enum : QexUloKind_Unset);
        AttrTypes type = AttrTypes_None;
        unsigned char multi = 0;
        EXPECT_EQ(QexPLMUloHelpers::GetType(out, type, multi), S_OK);
        EXPECT_EQ(type, AttrTypes_Enum);
        QexPLMAttributeValue back;
        ASSERT_EQ(P::_ConvertAnyToPLMAttributeValue(back, AttrTypes_Enum, 1, false, false, out, false), S_OK);
        EXPECT_EQ(back, value);
    }
    QexOxDevActivationTesting::Reset();
}

} // namespace
