/*
 * Checks how QexPLMUloHelpers classifies, measures, fills and reads QexUloAny values. Small
 * builders make plain values, lists, rich doubles and identifiers; table-driven tests then pass
 * them to the GetType overloads, and the remaining tests write values through the setters and read
 * them back. Results for empty values depend on a developer switch, which the Switch guard sets
 * for a scope and resets at its end. Outputs are often filled with unlikely values first, so that
 * a check can tell a written result from an untouched one.
 */
#include <gtest/gtest.h>

#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloPLMIDHolder.h>
#include <havrel/QexPLMUloSemanticRelationHolder.h>
#include <havrel/QexPLMUloTypeIdHolder.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexOxDevActivationTesting.h>
#include <qex/QexPLMID_Simple_Builder.h>
#include <qex/QexUuid.h>

namespace {

// Runs a case with the developer switch in a given position, and puts it back.
struct Switch {
    explicit Switch(bool on) { QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported(on); }
    // Reset runs in the destructor, so the switch is also restored when a failed ASSERT leaves the
    // test early.
    ~Switch() { QexOxDevActivationTesting::Reset(); }
};

QexUloAny Str(const char* s) {
    QexUloAny a;
    a.SetString(s);
    return a;
}
QexUloAny Int(int i) {
    QexUloAny a;
    a.SetInteger(i);
    return a;
}
// Goes through SetString with a list, so the value stays a list of strings even with one text or
// none: both are expected to classify as AttrTypes_String with multi 1.
QexUloAny Strings(std::initializer_list<const char*> texts) {
    QexListValQexUnicodeString list;
    for (const char* t : texts)
        list.Append(QexUnicodeString(t));
    QexUloAny a;
    QexPLMUloHelpers::SetString(a, list);
    return a;
}
// Builds a list of any-values by appending, so elements of different kinds, or unset ones, can
// stand side by side. The mixed and gapped cases depend on this.
QexUloAny AnyList(std::initializer_list<QexUloAny> elements) {
    QexUloAny a = QexUloAny::BuildDefaultValue(QexUloKind_List);
    for (const QexUloAny& e : elements)
        a.Append(e);
    return a;
}
// A map with a number under "val" and its text under "str". GetType is expected to treat such a
// map as one double, and a list of them as a multi-valued double.
QexUloAny RichDouble(double v, const char* text) {
    QexUloAny map, val, str;
    val.SetDouble(v);
    str.SetString(text);
    map.SetMapItem(QexUloKeyString("val"), val);
    map.SetMapItem(QexUloKeyString("str"), str);
    return map;
}

// A new identifier each call: fresh physical, major and logical ids.
QexPLMID SomeId() {
    // Three new QexUuid values go into each identifier, so two calls give different identifiers.
    // To compare equal ones, a test has to keep the first result.
    QexPLMID_Simple simple;
    QexPLMID_Simple_Builder::GeneratePLMID(
        QexPLMRepositoryName("PLM1"), 0, QexPLMTypeId("PLMReference", "PLMCORE", "PLMCORE"),
        QexPLMID_Any(QexUuid()), QexPLMID_Any(QexUuid()), QexPLMID_Any(QexUuid()), simple);
    return QexPLMID(simple);
}

// One input with the switch position and the three expected results: return code, type and multi,
// where 1 means a list.
struct TypeCase {
    const char* name;
    QexUloAny value;
    bool switchOn;
    HRESULT hr;
    AttrTypes type;
    unsigned char multi;
};

// Several values appear with the switch on and off. An unset value, for example, gives
// S_QEX_EMPTY_VALUE with it on and S_OK with it off, and the type is AttrTypes_None in both.
std::vector<TypeCase> TypeCases() {
    QexUloAny date;
    date.SetTime(86400);
    // A default-built time has no date, so it counts as empty when the switch is on, while the
    // time of 86400 above classifies as a date.
    QexUloAny time = QexUloAny::BuildDefaultValue(QexUloKind_Time);
    QexUloAny enumValue;
    enumValue.SetEnum(QexUloKeyString("A"), 1);
    QexUloAny boolean;
    boolean.SetBoolean(true);
    QexUloAny binary;
    binary.SetBinary(QexBinary("abc", 3));
    QexUloAny holder;
    // An identifier is stored in a holder, for which AttrTypes has no matching type: the expected
    // result is a success with AttrTypes_None.
    QexPLMUloHelpers::SetPLMID(holder, SomeId());
    // In a list, unset elements are passed over, so 1, unset, 2 is still an integer list.
    // Different kinds, such as 1 and "a", give E_FAIL with no type, yet multi is still reported as
    // 1.
    std::vector<TypeCase> cases = {
        {"string", Str("a"), false, S_OK, AttrTypes_String, 0},
        {"integer", Int(4), false, S_OK, AttrTypes_Integer, 0},
        {"one-string list", Strings({"a"}), false, S_OK, AttrTypes_String, 1},
        {"empty string list", Strings({}), false, S_OK, AttrTypes_String, 1},
        {"enumeration", enumValue, false, S_OK, AttrTypes_Enum, 0},
        {"date", date, false, S_OK, AttrTypes_Date, 0},
        {"time without date", time, true, S_QEX_EMPTY_VALUE, AttrTypes_None, 0},
        {"time without date, switch off", time, false, S_OK, AttrTypes_None, 0},
        {"boolean", boolean, false, S_OK, AttrTypes_Boolean, 0},
        {"binary", binary, false, S_OK, AttrTypes_Binary, 0},
        {"single rich double", RichDouble(2.5, "2.50"), false, S_OK, AttrTypes_Double, 0},
        {"list of rich doubles", AnyList({RichDouble(1, "1"), RichDouble(2, "2")}), false, S_OK,
         AttrTypes_Double, 1},
        {"holder", holder, false, S_OK, AttrTypes_None, 0},
        {"unset", QexUloAny(), true, S_QEX_EMPTY_VALUE, AttrTypes_None, 0},
        {"unset, switch off", QexUloAny(), false, S_OK, AttrTypes_None, 0},
        {"empty integer", QexUloAny::BuildEmptyTarget(QexUloKind_Integer, false), true, S_QEX_EMPTY_VALUE,
         AttrTypes_Integer, 0},
        {"empty date list", QexUloAny::BuildEmptyTarget(QexUloKind_Date, true), true, S_QEX_EMPTY_VALUE,
         AttrTypes_Date, 1},
        {"empty list of any-values", QexUloAny::BuildDefaultValue(QexUloKind_List), true, S_OK,
         AttrTypes_None, 1},
        {"integer, unset, integer", AnyList({Int(1), QexUloAny(), Int(2)}), false, S_OK, AttrTypes_Integer,
         1},
        {"integer and string", AnyList({Int(1), Str("a")}), false, E_FAIL, AttrTypes_None, 1},
        {"list of one enumeration", AnyList({enumValue}), false, S_OK, AttrTypes_Enum, 1},
        {"map without item", QexUloAny::BuildDefaultValue(QexUloKind_Map), true, S_QEX_EMPTY_VALUE,
         AttrTypes_None, 0},
    };
    return cases;
}

class ClassifyByType : public testing::TestWithParam<TypeCase> {};

TEST_P(ClassifyByType, GivesTypeMultiAndCode) {
    const TypeCase& c = GetParam();
    // Lives until the end of the test body, so the switch is in place during GetType and reset
    // before the next case.
    Switch s(c.switchOn);
    QexCheckCapture checks;
    AttrTypes type = AttrTypes_String;
    // The value 9 is expected by no case, so a multi that GetType failed to write shows up.
    unsigned char multi = 9;
    EXPECT_EQ(QexPLMUloHelpers::GetType(c.value, type, multi), c.hr);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(multi, c.multi);
}

// gtest allows letters, digits and underscores in these names, which entries such as "one-string
// list" would break. The index counts from 0, so that entry runs as case2.
INSTANTIATE_TEST_SUITE_P(Values, ClassifyByType, testing::ValuesIn(TypeCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The overload with QexPLMUloAttr tells identifiers and type ids apart, which the AttrTypes one
// reports as no type. It is also stricter: a semantic relation or an empty list of any-values
// gives E_FAIL and Unknown.
TEST(QexPLMUloHelpers, AttributeKinds) {
    QexUloAny plmid, typeId, relation;
    QexPLMUloHelpers::SetPLMID(plmid, SomeId());
    QexPLMUloHelpers::SetPLMTypeId(typeId, QexPLMTypeId("PLMReference", "PLMCORE", "PLMCORE"));
    QexPLMUloHelpers::SetSemanticRelation(relation, QexPLMSemanticRelation(SomeId(), {}));
    QexUloAny enumValue;
    enumValue.SetEnum(QexUloKeyString("A"), 1);
    QexUloAny emptyBinary;
    emptyBinary.SetBinary(QexBinary());
    QexUloAny bytes;
    bytes.SetBinary(QexBinary("abcd", 4));
    // Expected outcome per value. An enumeration with a value is recognised, but an empty one
    // fails, whereas an empty string keeps its kind and reports S_QEX_EMPTY_VALUE.
    struct Case {
        QexUloAny value;
        bool switchOn;
        HRESULT hr;
        QexPLMUloAttr kind;
    };
    const Case cases[] = {
        {Str("a"), false, S_OK, QexPLMUloAttr_String},
        {Strings({"a", "b"}), false, S_OK, QexPLMUloAttr_String},
        {Int(3), false, S_OK, QexPLMUloAttr_Integer},
        {bytes, false, S_OK, QexPLMUloAttr_Binary},
        {emptyBinary, true, S_OK, QexPLMUloAttr_Binary},
        {plmid, false, S_OK, QexPLMUloAttr_PLMID},
        {typeId, false, S_OK, QexPLMUloAttr_TypeId},
        {relation, false, E_FAIL, QexPLMUloAttr_Unknown},
        {enumValue, false, S_OK, QexPLMUloAttr_Enum},
        {QexUloAny(), false, S_OK, QexPLMUloAttr_None},
        {QexUloAny(), true, S_QEX_EMPTY_VALUE, QexPLMUloAttr_None},
        {QexUloAny::BuildEmptyTarget(QexUloKind_String, false), true, S_QEX_EMPTY_VALUE,
         QexPLMUloAttr_String},
        {QexUloAny::BuildEmptyTarget(QexUloKind_Enum, false), true, E_FAIL, QexPLMUloAttr_Unknown},
        {QexUloAny::BuildDefaultValue(QexUloKind_List), false, E_FAIL, QexPLMUloAttr_Unknown},
        {AnyList({Int(1), QexUloAny(), Int(2)}), false, S_OK, QexPLMUloAttr_Integer},
        {AnyList({Int(1), Str("x")}), false, E_FAIL, QexPLMUloAttr_Unknown},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // Made anew in each round, so the switch is reset between cases and each starts from its
        // own position.
        Switch s(cases[i].switchOn);
        QexPLMUloAttr kind = QexPLMUloAttr_String;
        EXPECT_EQ(QexPLMUloHelpers::GetType(cases[i].value, kind), cases[i].hr);
        EXPECT_EQ(kind, cases[i].kind);
    }
    int size = 0;
    QexPLMUloAttr kind = QexPLMUloAttr_String;
    // The three-argument overload adds the number of values: 3 for the list of three strings. On
    // failure the size becomes -1, so it cannot be mistaken for an empty value.
    EXPECT_EQ(QexPLMUloHelpers::GetType(Strings({"a", "b", "c"}), kind, size), S_OK);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(QexPLMUloHelpers::GetType(relation, kind, size), E_FAIL);
    EXPECT_EQ(size, -1);
}

TEST(QexPLMUloHelpers, Sizes) {
    // Starts at 7, a size that no case gives. An unset value counts 0, a single one 1 and a list
    // its elements, while a list of mixed kinds fails with -1.
    int size = 7;
    EXPECT_EQ(QexPLMUloHelpers::GetSize(QexUloAny(), size), S_OK);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(QexPLMUloHelpers::GetSize(Str("a"), size), S_OK);
    EXPECT_EQ(size, 1);
    EXPECT_EQ(QexPLMUloHelpers::GetSize(Strings({"a", "b", "c"}), size), S_OK);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(QexPLMUloHelpers::GetSize(AnyList({Int(1), Str("x")}), size), E_FAIL);
    EXPECT_EQ(size, -1);
}

TEST(QexPLMUloHelpers, EmptyValuesKeepTheirDeclaredType) {
    // With the switch off, an empty value may report S_OK, so the S_QEX_EMPTY_VALUE expected below
    // needs it on.
    Switch s(true);
    const std::pair<AttrTypes, QexUloKind> cases[] = {
        {AttrTypes_String, QexUloKind_String}, {AttrTypes_Integer, QexUloKind_Integer},
        {AttrTypes_Double, QexUloKind_Double}, {AttrTypes_Boolean, QexUloKind_Boolean},
        {AttrTypes_Date, QexUloKind_Date},     {AttrTypes_Enum, QexUloKind_Enum},
        {AttrTypes_Binary, QexUloKind_Binary}, {AttrTypes_None, QexUloKind_Unset}};
    for (const auto& [type, kind] : cases) {
        // Eight types, each as a single value and as a list, give 16 rounds.
        for (unsigned char multi : {0, 1}) {
            SCOPED_TRACE(testing::Message() << type << " " << int(multi));
            const QexUloAny empty = QexPLMUloHelpers::SpecifyEmptyValue(type, multi);
            // An empty single value has the kind Unset and an empty list the kind List. The
            // declared type is kept apart from that, in the element kind, and GetType recovers it
            // from there.
            EXPECT_EQ(empty.GetKind(), multi ? QexUloKind_List : QexUloKind_Unset);
            EXPECT_EQ(empty.GetElementKind(), kind);
            AttrTypes back = AttrTypes_String;
            unsigned char backMulti = 9;
            const HRESULT hr = QexPLMUloHelpers::GetType(empty, back, backMulti);
            // With no declared type there is nothing to keep but AttrTypes_None, so the return
            // code and backMulti are not checked for it.
            if (type == AttrTypes_None) {
                EXPECT_EQ(back, AttrTypes_None);
                continue;
            }
            EXPECT_EQ(hr, S_QEX_EMPTY_VALUE);
            EXPECT_EQ(back, type);
            EXPECT_EQ(backMulti, multi);
        }
    }
}

TEST(QexPLMUloHelpers, IdentifiersComeBackFromTheirHolders) {
    const QexPLMID id = SomeId();
    const QexPLMTypeId typeId("PLMReference", "PLMCORE", "PLMCORE");
    QexUloAny value;
    ASSERT_EQ(QexPLMUloHelpers::SetPLMID(value, id), S_OK);
    QexPLMID back;
    // The index counts from 1. A single value therefore has index 1 alone, and both 0 and 2 are
    // refused with E_INVALIDARG.
    EXPECT_EQ(QexPLMUloHelpers::GetPLMID(value, back, 1), S_OK);
    EXPECT_EQ(back, id);
    EXPECT_EQ(QexPLMUloHelpers::GetPLMID(value, back, 0), E_INVALIDARG);
    EXPECT_EQ(QexPLMUloHelpers::GetPLMID(value, back, 2), E_INVALIDARG);
    // Starts as a non-null type id, so the IsNull check proves that reading the wrong kind of
    // holder clears the output and does not leave the old value.
    QexPLMTypeId wrong("X", "Y", "Z");
    EXPECT_EQ(QexPLMUloHelpers::GetPLMTypeId(value, wrong, 1), E_FAIL);
    EXPECT_TRUE(wrong.IsNull());

    QexUloAny types;
    QexPLMUloHelpers::SetPLMTypeId(types, typeId);
    // The variable back still holds an identifier from the first read, so this checks the same
    // clearing in the other direction.
    EXPECT_EQ(QexPLMUloHelpers::GetPLMID(types, back, 1), E_FAIL);
    EXPECT_TRUE(back.IsNull());

    QexListValQexPLMID ids = {id, SomeId()};
    QexUloAny list = Str("kept");
    // Setting an empty list of identifiers succeeds but leaves the target as it was, so a caller
    // cannot use it to clear a value.
    EXPECT_EQ(QexPLMUloHelpers::SetPLMID(list, QexListValQexPLMID()), S_OK);
    EXPECT_EQ(list, Str("kept"));
    ASSERT_EQ(QexPLMUloHelpers::SetPLMID(list, ids), S_OK);
    // Starts with one foreign identifier; equality with ids afterwards shows that the list is
    // replaced and not extended.
    QexListValQexPLMID readBack = {SomeId()};
    EXPECT_EQ(QexPLMUloHelpers::GetPLMID(list, readBack), S_OK);
    EXPECT_EQ(readBack, ids);
    // An unset value reads as an empty list with S_OK, while a value of another kind, such as a
    // string, is an error.
    EXPECT_EQ(QexPLMUloHelpers::GetPLMID(QexUloAny(), readBack), S_OK);
    EXPECT_EQ(readBack.Size(), 0);
    EXPECT_EQ(QexPLMUloHelpers::GetPLMID(Str("x"), readBack), E_FAIL);

    QexListValQexPLMTypeId typeIds = {typeId, QexPLMTypeId("PLMInstance", "PLMCORE", "PLMCORE")};
    QexUloAny typeList;
    ASSERT_EQ(QexPLMUloHelpers::SetPLMTypeId(typeList, typeIds), S_OK);
    QexListValQexPLMTypeId typeBack;
    EXPECT_EQ(QexPLMUloHelpers::GetPLMTypeId(typeList, typeBack), S_OK);
    EXPECT_EQ(typeBack, typeIds);
}

TEST(QexPLMUloHelpers, SemanticRelationsAreCopiedOutForTheCaller) {
    const QexPLMSemanticRelation relation(SomeId(), {QexPLMTypeId("R", "M", "P"), "role", "category"});
    QexUloAny value;
    ASSERT_EQ(QexPLMUloHelpers::SetSemanticRelation(value, relation), S_OK);
    // The pointer must be null on entry, because the function allocates the relation and the
    // caller deletes it.
    QexPLMSemanticRelation* out = nullptr;
    ASSERT_EQ(QexPLMUloHelpers::GetSemanticRelation(value, out, 1), S_OK);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(*out, relation);
    QexCheckCapture checks;
    QexPLMSemanticRelation* const before = out;
    // A second call with the pointer still set is refused and leaves it unchanged, so the first
    // relation is neither lost nor overwritten.
    EXPECT_EQ(QexPLMUloHelpers::GetSemanticRelation(value, out, 1), E_INVALIDARG);
    EXPECT_EQ(out, before);
    delete out;
    // Needed after the delete: the next call would otherwise be refused for its non-null pointer
    // before it looked at the kind of value.
    out = nullptr;
    QexUloAny plmid;
    QexPLMUloHelpers::SetPLMID(plmid, SomeId());
    EXPECT_EQ(QexPLMUloHelpers::GetSemanticRelation(plmid, out, 1), E_FAIL);
    EXPECT_EQ(out, nullptr);
}

TEST(QexPLMUloHelpers, HoldersAnswerOnlyTheirOwnIdentifierAndStayDistinct) {
    auto* a = new QexPLMUloPLMIDHolder(SomeId());
    // Both holders carry the same identifier, so the unequal Cmp below shows that holders are told
    // apart as objects and not by content.
    auto* b = new QexPLMUloPLMIDHolder(a->GetPLMID());
    void* out = nullptr;
    EXPECT_EQ(a->QueryInterface(IID_QexPLMUloPLMIDHolder, &out), S_OK);
    EXPECT_EQ(out, a);
    // Gives back the reference that the successful QueryInterface added; the later Release on the
    // same holder gives up the one from its creation.
    a->Release();
    out = reinterpret_cast<void*>(1);
    EXPECT_NE(a->QueryInterface(IID_QexPLMUloTypeIdHolder, &out), S_OK);
    EXPECT_NE(a->Cmp(b), 0);
    a->Release();
    b->Release();
}

TEST(QexPLMUloHelpers, IdentifierTexts) {
    const QexPLMID id = SomeId();
    QexPLMID_Simple simple;
    ASSERT_EQ(id.AsSimple(simple), S_OK);
    QexUloAny value;
    ASSERT_EQ(QexPLMUloHelpers::SetPhysicalId(value, id), S_OK);
    EXPECT_EQ(value, Str(simple.GetPhysicalId().ToString().c_str()));
    ASSERT_EQ(QexPLMUloHelpers::SetLogicalId(value, id), S_OK);
    EXPECT_EQ(value, Str(simple.GetLogicalId().ToString().c_str()));
    ASSERT_EQ(QexPLMUloHelpers::SetMajorId(value, id), S_OK);
    EXPECT_EQ(value, Str(simple.GetMajorId().ToString().c_str()));
    // A null identifier has no text to store, so the setter reports E_UNEXPECTED.
    EXPECT_EQ(QexPLMUloHelpers::SetPhysicalId(value, QexPLMID_Null), E_UNEXPECTED);

    // An empty list here replaces the target with an empty string list, unlike SetPLMID, which
    // leaves its target alone.
    ASSERT_EQ(QexPLMUloHelpers::SetPhysicalId(value, QexListValQexPLMID()), S_OK);
    EXPECT_EQ(value, Strings({}));
    QexUloAny list = Str("kept");
    // One null identifier fails the whole list. The target keeps its old value, so the text of the
    // valid first element is not stored on its own.
    EXPECT_EQ(QexPLMUloHelpers::SetPhysicalId(list, QexListValQexPLMID{id, QexPLMID_Null}), E_UNEXPECTED);
    EXPECT_EQ(list, Str("kept"));
}

TEST(QexPLMUloHelpers, PlainAccessorsForward) {
    QexUloAny value;
    // The first append turns the unset value into a list, and the second extends it to 4, 5.
    ASSERT_EQ(QexPLMUloHelpers::AppendInteger(value, 4), S_OK);
    ASSERT_EQ(QexPLMUloHelpers::AppendInteger(value, 5), S_OK);
    QexRawCollint ints;
    EXPECT_EQ(QexPLMUloHelpers::GetInteger(value, ints), S_OK);
    EXPECT_EQ(ints, (QexRawCollint{4, 5}));
    int i = 0;
    // Two elements make 3 an index out of range, which is E_INVALIDARG; asking for a string at a
    // valid index is E_FAIL, as the kind is wrong.
    EXPECT_EQ(QexPLMUloHelpers::GetInteger(value, i, 3), E_INVALIDARG);
    QexUnicodeString s;
    EXPECT_EQ(QexPLMUloHelpers::GetString(value, s, 1), E_FAIL);
    // One time is negative and the other, 2 to the power 40, does not fit in 32 bits, so a
    // narrowing on the way in or out would show.
    QexListValQexTime times = {QexTime(-1), QexTime(1LL << 40)};
    ASSERT_EQ(QexPLMUloHelpers::SetTime(value, times), S_OK);
    QexUloArray<QexTime> timesBack;
    EXPECT_EQ(QexPLMUloHelpers::GetTime(value, timesBack), S_OK);
    ASSERT_EQ(timesBack.Size(), 2);
    // QexUloArray counts from 1, so index 2 is the last of the two times.
    EXPECT_EQ(timesBack[2], QexTime(1LL << 40));
    // The lengths 1 and 3 differ, so each element has to keep its own length on the way through.
    QexListValQexBinary binaries = {QexBinary("a", 1), QexBinary("bcd", 3)};
    ASSERT_EQ(QexPLMUloHelpers::SetBinary(value, binaries), S_OK);
    QexListValQexBinary binariesBack;
    EXPECT_EQ(QexPLMUloHelpers::GetBinary(value, binariesBack), S_OK);
    EXPECT_EQ(binariesBack, binaries);
    AttrTypes type = AttrTypes_None;
    unsigned char multi = 0;
    EXPECT_EQ(QexPLMUloHelpers::GetType(value, type, multi), S_OK);
    EXPECT_EQ(type, AttrTypes_Binary);
    EXPECT_EQ(multi, 1);
}

} // namespace
