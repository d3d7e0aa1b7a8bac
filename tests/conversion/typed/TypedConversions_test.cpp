// Conversions typed by the attributes of a PLM type, over the attribute dictionary fixture.
#include <gtest/gtest.h>

#include <havrel/QexIPLMBasicAttributes.h>
#include <havrel/QexPLMUloCollectionsAdapters.h>
#include <havrel/QexPLMUloCollectionsConverterPrivate.h>
#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>
#include <havrel/QexPLMVariantHelpers.h>
#include <havrel/QexPLMVariantHelpersPrivate.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexFunctionRegistry.h>
#include <qex/QexIDOMNode.h>
#include <qex/QexIVDBinaryHelpers.h>
#include <qex/QexOxDevActivationTesting.h>
#include <qex/QexPLMAttributeValues.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexUloJsonObject.h>

#include "AttributeDictionaryFixture.h"

namespace {

// Base of the other fixtures in these tests. SetUp looks up AttrPart once, and its fatal assertion
// keeps the test body from running with a null type, so the tests use _part without checking it.
class TypedConversions : public AttributeDictionaryFixture {
protected:
    void SetUp() override {
        AttributeDictionaryFixture::SetUp();
        _part = Type("AttrPart");
        ASSERT_NE(_part, nullptr);
    }
    void TearDown() override {
        // EnumerationListsByName switches an activation on. Without this reset it would stay on
        // for later tests in the same process. The reset comes before the base fixture is torn
        // down.
        QexOxDevActivationTesting::Reset();
        AttributeDictionaryFixture::TearDown();
    }
    // Set by SetUp and not released here, whereas an attribute obtained from Attribute() is
    // released by the test that asked for it.
    QexPLMType* _part = nullptr;
};

// Pins the two ways to name an enumeration value, by key and by one-based index. Setting either
// fills in the other: "Blue" reads back as index 3, and index 2 reads back as "Green".
TEST_F(TypedConversions, EnumerationValuesByKeyAndIndex) {
    QexPLMAttribute* colors = Attribute(_part, "A_enum");
    ASSERT_NE(colors, nullptr);
    ASSERT_EQ(colors->GetAttributeType(), AttrTypes_Enum);
    QexUloAny out;
    ASSERT_EQ(QexPLMUloHelpers::SetEnum(colors, QexUloKeyString("Blue"), out), S_OK);
    int index = 0;
    QexUloKeyString key;
    EXPECT_EQ(out.GetEnum(index), S_OK);
    EXPECT_EQ(index, 3);
    ASSERT_EQ(QexPLMUloHelpers::SetEnum(colors, 2, out), S_OK);
    EXPECT_EQ(out.GetEnum(key), S_OK);
    EXPECT_EQ(key.GetText().str(), "Green");
    // out still holds Green at this point. A refused key or index has to clear it, so a caller who
    // ignores the result cannot go on with the old value.
    EXPECT_TRUE(FAILED(QexPLMUloHelpers::SetEnum(colors, QexUloKeyString("Purple"), out)));
    EXPECT_TRUE(out.IsUnset());
    EXPECT_EQ(QexPLMUloHelpers::SetEnum(colors, -1, out), E_UNEXPECTED);
    EXPECT_TRUE(out.IsUnset());

    // Appending to an unset value makes an enumeration list of one element.
    QexUloAny list;
    ASSERT_EQ(QexPLMUloHelpers::AppendEnum(colors, QexUnicodeString("Red"), list), S_OK);
    EXPECT_EQ(list.GetKind(), QexUloKind_List);
    EXPECT_EQ(list.GetSize(), 1);
    AttrTypes type = AttrTypes_None;
    unsigned char multi = 0;
    // For a list, GetType gives the type of the elements and reports the list itself through
    // multi. That is why an enumeration list yields AttrTypes_Enum with 1.
    EXPECT_EQ(QexPLMUloHelpers::GetType(list, type, multi), S_OK);
    EXPECT_EQ(type, AttrTypes_Enum);
    EXPECT_EQ(multi, 1);
    ASSERT_EQ(QexPLMUloHelpers::AppendEnum(colors, 3, list), S_OK);
    EXPECT_EQ(list.GetSize(), 2);
    colors->Release();

    QexCheckCapture checks;
    QexPLMAttribute* text = Attribute(_part, "A_string");
    // An attribute that is not an enumeration gives E_UNEXPECTED from both calls. A null attribute
    // tells them apart: AppendEnum answers E_INVALIDARG and SetEnum answers E_UNEXPECTED.
    EXPECT_EQ(QexPLMUloHelpers::SetEnum(text, 1, out), E_UNEXPECTED);
    EXPECT_EQ(QexPLMUloHelpers::AppendEnum(text, 1, list), E_UNEXPECTED);
    EXPECT_EQ(QexPLMUloHelpers::AppendEnum(static_cast<QexPLMAttribute*>(nullptr), 1, list), E_INVALIDARG);
    EXPECT_EQ(QexPLMUloHelpers::SetEnum(static_cast<QexPLMAttribute*>(nullptr), 1, out), E_UNEXPECTED);
    text->Release();
}

TEST_F(TypedConversions, EnumerationListsByName) {
    QexUloAny out;
    // The attribute is found by its name on the type, and the indexes are turned into keys in the
    // order given: 1 and 3 become Red and Blue.
    ASSERT_EQ(QexPLMUloHelpers::SetEnum(_part, QexString("A_enum"), QexRawCollint{1, 3}, out), S_OK);
    QexUloArray<QexUloKeyString> keys;
    ASSERT_EQ(QexPLMUloHelpers::GetEnum(out, keys), S_OK);
    // The extra parentheses are needed because the preprocessor would take the comma between the
    // braces as a separator of macro arguments.
    EXPECT_EQ(keys, (QexUloArray<QexUloKeyString>{QexUloKeyString("Red"), QexUloKeyString("Blue")}));
    // An empty index list checks nothing: an empty enumeration list, even without a type.
    QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported(true);
    ASSERT_EQ(QexPLMUloHelpers::SetEnum(nullptr, QexString("A_enum"), QexUloArray<int>{}, out), S_OK);
    EXPECT_EQ(out.GetKind(), QexUloKind_List);
    EXPECT_EQ(out.GetElementKind(), QexUloKind_Enum);
    QexCheckCapture checks;
    // Unlike the index overload above, the key overload refuses a null type even when there is no
    // key to look up.
    EXPECT_EQ(QexPLMUloHelpers::SetEnum(nullptr, QexString("A_enum"), QexUloArray<QexUloKeyString>{}, out),
              E_INVALIDARG);
    // A name that the type does not have is E_UNEXPECTED, while an empty name is rejected as an
    // argument with E_INVALIDARG.
    EXPECT_EQ(QexPLMUloHelpers::SetEnum(_part, QexString("A_absent"), 1, out), E_UNEXPECTED);
    EXPECT_EQ(QexPLMUloHelpers::SetEnum(_part, QexString(""), 1, out), E_INVALIDARG);
}

// An empty value still carries the shape of its attribute: a multi-valued string attribute gives a
// list whose element kind is string, although it has no elements.
TEST_F(TypedConversions, EmptyValuesOfAttributes) {
    QexPLMAttribute* multi = Attribute(_part, "A_multi");
    ASSERT_NE(multi, nullptr);
    const QexUloAny empty = QexPLMUloHelpers::SpecifyEmptyValue(multi);
    EXPECT_EQ(empty.GetKind(), QexUloKind_List);
    EXPECT_EQ(empty.GetElementKind(), QexUloKind_String);
    multi->Release();
    QexCheckCapture checks;
    QexUloAny out;
    // With a null attribute, the form that returns a code reports E_INVALIDARG. The form that
    // returns the value has no code to give and hands back an unset value.
    EXPECT_EQ(QexPLMUloHelpers::SpecifyEmptyType(static_cast<QexPLMAttribute*>(nullptr), out), E_INVALIDARG);
    EXPECT_TRUE(QexPLMUloHelpers::SpecifyEmptyValue(static_cast<QexPLMAttribute*>(nullptr)).IsUnset());
}

// Writes three members, reads them back from the text and compares. Each member is stored under
// its attribute name as a pair of value and flags.
TEST_F(TypedConversions, JsonMembersOfATypeRoundTrip) {
    QexUloAny count, names, when;
    count.SetInteger(5);
    QexPLMUloHelpers::SetString(names, QexListValQexUnicodeString{"a", "b"});
    when.SetTime(-86400);
    QexUloJsonObject object;
    ASSERT_EQ(QexPLMUloHelpersPrivate::ConvertToJson(_part, QexUloKeyString("A_int"), 0, count, object),
              S_OK);
    ASSERT_EQ(QexPLMUloHelpersPrivate::ConvertToJson(_part, QexUloKeyString("A_multi"), 3, names, object),
              S_OK);
    ASSERT_EQ(QexPLMUloHelpersPrivate::ConvertToJson(_part, QexUloKeyString("A_date"), 1, when, object),
              S_OK);
    QexUnicodeString text;
    object.WriteString(text);
    // Members stand in the order of the calls. The time is written as a quoted string while the
    // integer is a bare number, and the list is nested as the first item of its pair, so A_multi
    // becomes [["a","b"],3].
    EXPECT_EQ(text.str(), R"({"A_int":[5,0],"A_multi":[["a","b"],3],"A_date":["-86400",1]})");
    QexCheckCapture checks;
    // The value must have the shape of the attribute, so a single integer is refused for the
    // multi-valued A_multi. An unknown name gives the same code, but a null type is E_INVALIDARG.
    EXPECT_EQ(QexPLMUloHelpersPrivate::ConvertToJson(_part, QexUloKeyString("A_multi"), 1, count, object),
              E_UNEXPECTED);
    EXPECT_EQ(QexPLMUloHelpersPrivate::ConvertToJson(_part, QexUloKeyString("A_absent"), 1, count, object),
              E_UNEXPECTED);
    EXPECT_EQ(QexPLMUloHelpersPrivate::ConvertToJson(nullptr, QexUloKeyString("A_int"), 1, count, object),
              E_INVALIDARG);

    QexUloJsonObject reread;
    // text was written before the three refused calls, so what is read back here does not depend
    // on what they did to object.
    ASSERT_EQ(reread.LoadFromString(text.str()), S_OK);
    QexUloKeyValueBlock block;
    ASSERT_EQ(QexPLMUloHelpersPrivate::ConvertFromJson(_part, reread, block), S_OK);
    EXPECT_EQ(block.GetCount(), 3);
    QexUloAny back;
    unsigned int flags = 0;
    block.GetValue(QexUloKeyString("A_multi"), back);
    block.GetFlags(QexUloKeyString("A_multi"), flags);
    // The type decides how a member is read. The quoted "-86400" comes back as a time equal to the
    // one written, and the flags come back unchanged.
    EXPECT_EQ(back, names);
    EXPECT_EQ(flags, 3u);
    block.GetValue(QexUloKeyString("A_date"), back);
    EXPECT_EQ(back, when);

    QexUloJsonObject unknown;
    ASSERT_EQ(unknown.LoadFromString(R"({"A_int":[1,1],"A_absent":[1,1],"A_double":[1.5,1]})"), S_OK);
    QexUloKeyValueBlock partial;
    EXPECT_EQ(QexPLMUloHelpersPrivate::ConvertFromJson(_part, unknown, partial), E_UNEXPECTED);
    // A failed conversion does not empty the block. A_int comes before the unknown name and is
    // kept, while A_double after it is not converted, hence one entry instead of two.
    EXPECT_EQ(partial.GetCount(), 1);
}

} // namespace

namespace {

// Adds nothing to its base. TEST_F takes the suite name from the fixture class, so an empty
// subclass gives these tests a suite of their own with the same setup.
class TextConversions : public TypedConversions {};

// Runs a table of texts through Convert, which picks the parser from the attribute's type, and
// then writes the result back as text to see what was stored.
TEST_F(TextConversions, TextsByTheAttributesType) {
    const QexPLMTypeH handle(_part);
    ASSERT_FALSE(handle.IsNull());
    QexCheckCapture checks;
    struct Case {
        const char* attribute;
        const char* text;
        HRESULT hr;
        // A refused text also expects "", which checks that nothing readable was left in the
        // value.
        const char* asText; // the value's text afterwards, "" for none
    };
    // Integers take the leading number and ignore what follows, so " -7 apples" gives -7, but
    // 4294967296 is 2^32 and does not fit an int. Doubles and booleans must match as a whole:
    // "2,5" and "TRUE " with its trailing space fail. The code for bad text differs by type,
    // E_UNEXPECTED for integers and binaries, E_FAIL for doubles and booleans.
    const Case cases[] = {
        {"A_int", "12", S_OK, "12"},
        {"A_int", " -7 apples", S_OK, "-7"},
        {"A_int", "twelve", E_UNEXPECTED, ""},
        {"A_int", "4294967296", E_UNEXPECTED, ""},
        {"A_double", "2.50", S_OK, "2.5"},
        {"A_double", "2,5", E_FAIL, ""},
        {"A_date", "86400", S_OK, "86400"},
        {"A_date", "4102444800", S_OK, "4102444800"},
        {"A_date", "", S_OK, ""},
        {"A_bool", "True", S_OK, "TRUE"},
        {"A_bool", "false", S_OK, "FALSE"},
        {"A_bool", "TRUE ", E_FAIL, ""},
        {"A_bool", "yes", E_FAIL, ""},
        {"A_binary", "0a0B", S_OK, "0A0B"},
        {"A_binary", "0G", E_UNEXPECTED, ""},
        {"A_enum", "2", S_OK, "Green"},
        {"A_string", "", S_OK, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attribute << " " << c.text);
        // Declared inside the loop so that no row starts with the value of the row before.
        QexUloAny out;
        QexUloKeyString name;
        EXPECT_EQ(QexPLMUloHelpers::Convert(handle, QexString(c.attribute), c.text, name, out), c.hr);
        if (c.hr == S_OK) {
            EXPECT_EQ(name.GetText().str(), c.attribute);
        }
        QexUnicodeString text;
        // The three functions write binaries, times and enumerations. Since enumerations are
        // written by key, the row with text "2" is expected as "Green", and since binaries are
        // written in capitals, "0a0B" comes back as "0A0B".
        QexPLMUloHelpers::AsString(out, text, ";", QexIVDBinaryHelpers::GetHexaName,
                                   QexPLMUloHelpers::ConvertTime_t, QexPLMUloHelpers::ExtractKeyFromEnum);
        EXPECT_EQ(text.str(), c.asText);
    }
}

// Convert reads "3" as an index and Convert2 reads "Blue" as a key. Both lead to equal values
// because index 3 is Blue.
TEST_F(TextConversions, EnumerationTextIsAnIndexOrAKey) {
    const QexPLMTypeH handle(_part);
    QexUloAny byIndex, byKey;
    EXPECT_EQ(QexPLMUloHelpers::Convert(handle, QexString("A_enum"), "3", byIndex), S_OK);
    EXPECT_EQ(QexPLMUloHelpers::Convert2(handle, QexString("A_enum"), "Blue", byKey), S_OK);
    EXPECT_EQ(byIndex, byKey);
    QexCheckCapture checks;
    QexUloAny out;
    // Convert2 does not fall back to indexes: "3" is looked up as a key, and A_enum has no such
    // key.
    EXPECT_TRUE(FAILED(QexPLMUloHelpers::Convert2(handle, QexString("A_enum"), "3", out)));
}

// For a multi-valued attribute Convert adds one element to the value it is given. The same out has
// to be passed again to build the list, and a caller who wants a new list must start from an unset
// value. An empty text counts as an element.
TEST_F(TextConversions, MultiValuedAttributesCollectOneValuePerCall) {
    const QexPLMTypeH handle(_part);
    QexUloAny out;
    for (const char* text : {"x", "", "z"})
        ASSERT_EQ(QexPLMUloHelpers::Convert(handle, QexString("A_multi"), text, out), S_OK);
    QexListValQexUnicodeString values;
    ASSERT_EQ(QexPLMUloHelpers::GetString(out, values), S_OK);
    EXPECT_EQ(values, (QexListValQexUnicodeString{"x", "", "z"}));
    // Text, any-value, text.
    QexUnicodeString joined;
    // Strings need none of the three writers, so null is accepted for them here. The empty middle
    // element still gets its separators, which gives two commas in a row.
    EXPECT_EQ(QexPLMUloHelpers::AsString(out, joined, ",", nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(joined.str(), "x,,z");
}

TEST_F(TextConversions, EmptyTextAndDefaultOfDefault) {
    const QexPLMTypeH handle(_part);
    QexUloAny out;
    // A_binary has a default of default, but binaries have no empty rule: the empty binary.
    EXPECT_EQ(QexPLMUloHelpers::Convert(handle, QexString("A_binary"), "", out), S_OK);
    // Without a default of default the empty text is the unset value of the type; with one it is refused.
    for (const char* name : {"A_int", "A_bool", "A_double"}) {
        QexPLMAttribute* attribute = Attribute(_part, name);
        ASSERT_NE(attribute, nullptr);
        // The expectation is taken from the attribute itself, so the loop stays correct whichever
        // of the three attributes the dictionary gives a default of default.
        const bool defaultOfDefault = attribute->HasDefaultDefault();
        QexUloAny empty;
        EXPECT_EQ(QexPLMUloHelpers::Convert(handle, attribute, "", empty), defaultOfDefault ? E_FAIL : S_OK)
            << name;
        if (!defaultOfDefault) {
            EXPECT_TRUE(empty.IsUnset()) << name;
            // Unset here does not mean untyped: the value still knows the element kind of its
            // attribute, unlike a freshly constructed one.
            EXPECT_NE(empty.GetElementKind(), QexUloKind_Unset) << name;
        }
        attribute->Release();
    }
    QexCheckCapture checks;
    // A null handle and an unknown name both give E_UNEXPECTED. Only the null attribute pointer is
    // treated as a bad argument.
    EXPECT_EQ(QexPLMUloHelpers::Convert(QexPLMTypeH(), QexString("A_int"), "1", out), E_UNEXPECTED);
    EXPECT_EQ(QexPLMUloHelpers::Convert(handle, QexString("A_absent"), "1", out), E_UNEXPECTED);
    EXPECT_EQ(QexPLMUloHelpers::Convert(handle, static_cast<QexPLMAttribute*>(nullptr), "1", out),
              E_INVALIDARG);
}

} // namespace

namespace {

class AttributeValues : public TypedConversions {};

// Converts a set of values to a block and back. In the flags, a single value gives 1, a list gives
// 3 and an unset single value gives 0. Names that AttrPart does not declare, such as not_on_type,
// are carried through as well.
TEST_F(AttributeValues, ValuesBlockValues) {
    QexPLMAttributeValues values;
    QexPLMAttributeValue count, names, unknown, id, owners, unsetCount;
    count.SetInteger(5);
    names.SetStrings(QexListValQexUnicodeString{"a", "b"});
    unknown.SetDouble(1.5);
    id.SetString("0123");
    owners.SetStrings(QexListValQexUnicodeString{"org"});
    values.SetValue(QexUloKeyString("A_int"), count);
    values.SetValue(QexUloKeyString("A_multi"), names);
    values.SetValue(QexUloKeyString("not_on_type"), unknown);
    values.SetValue(QexUloKeyString("physicalid"), id);
    values.SetValue(QexUloKeyString("ownership:organization"), owners);
    // An unset value still states its type and whether it is a list, so it can survive the round
    // trip and compare equal at the end.
    values.SetValue(QexUloKeyString("A_bool"), QexPLMAttributeValue::Unset(AttrTypes_Boolean, false));
    QexUloKeyValueBlock block;
    ASSERT_EQ(QexPLMUloHelpersPrivate::ConvertPLMAttributeValuesToKvb(_part, values, block, false), S_OK);
    const std::pair<const char*, unsigned int> flags[] = {
        {"A_int", 1}, {"A_multi", 3}, {"not_on_type", 1}, {"physicalid", 1}, {"ownership:organization", 3},
        {"A_bool", 0}};
    for (const auto& [name, expected] : flags) {
        // Starts at a number that no row expects, so a call that leaves f alone is noticed.
        unsigned int f = 99;
        EXPECT_EQ(block.GetFlags(QexUloKeyString(name), f), S_OK) << name;
        EXPECT_EQ(f, expected) << name;
    }
    QexPLMAttributeValues back;
    ASSERT_EQ(QexPLMUloHelpersPrivate::ConvertKvbToPLMAttributeValues(_part, block, back, false), S_OK);
    // The loop below finds each original value in back. Equal sizes add the other half: back holds
    // nothing more.
    EXPECT_EQ(back.Size(), values.Size());
    for (const auto& [name, value] : values) {
        QexPLMAttributeValue again;
        ASSERT_EQ(back.GetValue(name, again), S_OK) << name.GetText().str();
        EXPECT_EQ(again, value) << name.GetText().str();
    }
}

// A single value for a multi-valued attribute is refused on each path tried here: the whole set,
// one value on its own and the integrity check itself.
TEST_F(AttributeValues, ShapesAreChecked) {
    QexCheckCapture checks;
    QexPLMAttributeValues values;
    QexPLMAttributeValue single;
    single.SetString("x");
    values.SetValue(QexUloKeyString("A_multi"), single);
    QexUloKeyValueBlock block;
    EXPECT_EQ(QexPLMUloHelpersPrivate::ConvertPLMAttributeValuesToKvb(_part, values, block, false),
              E_UNEXPECTED);
    // The refused entry was the only one, and no trace of it may stay in the block.
    EXPECT_EQ(block.GetCount(), 0);
    QexUloAny one;
    one.SetInteger(1);
    QexPLMAttributeValue out;
    EXPECT_EQ(
        QexPLMUloHelpersPrivate::ConvertAnyToPLMAttributeValue(out, _part, QexString("A_multi"), one, false),
        E_UNEXPECTED);
    QexPLMAttribute* multi = Attribute(_part, "A_multi");
    EXPECT_EQ(QexPLMUloHelpersPrivate::_CheckIntegrity(multi, one), E_UNEXPECTED);
    multi->Release();
    // The block is still empty, so a null type is refused even when there is nothing to convert.
    // The two directions answer with different codes.
    EXPECT_EQ(QexPLMUloHelpersPrivate::ConvertKvbToPLMAttributeValues(nullptr, block, values, false),
              E_UNEXPECTED);
    EXPECT_EQ(QexPLMUloHelpersPrivate::ConvertPLMAttributeValuesToKvb(nullptr, values, block, false),
              E_INVALIDARG);
}

} // namespace

namespace {

class TypeCollections : public TypedConversions {};

// Gives the id as a std::string so that the test can compare an ordered list of types as text,
// which also makes a mismatch readable.
std::string NameOf(QexPLMType* type) {
    QexString id;
    type->GetId(id);
    return id.str();
}

// Takes the same two types through the pointer, handle, map and list forms. The order of insertion
// has to survive: AttrPart first, AttrChild second.
TEST_F(TypeCollections, TypesHandlesListsAndMaps) {
    QexPLMType* child = Type("AttrChild");
    ASSERT_NE(child, nullptr);
    QexUloOrderedSet<QexPLMType*> types;
    types.Insert(_part);
    types.Insert(child);
    const auto handles = QexPLMUloCollectionsConverterPrivate::Convert(types);
    ASSERT_EQ(handles->Size(), 2);
    const auto back = QexPLMUloCollectionsConverterPrivate::Convert(*handles);
    ASSERT_EQ(back->Size(), 2);
    std::vector<std::string> names;
    for (QexPLMType* t : *back)
        names.push_back(NameOf(t));
    EXPECT_EQ(names, (std::vector<std::string>{"AttrPart", "AttrChild"}));

    const auto map = QexPLMUloCollectionsConverterPrivate::ConvertToMap(*handles);
    int position = -1;
    // Positions in the map count from 0 in insertion order, whereas the pointer list further down
    // is read from index 1.
    EXPECT_EQ(map->Locate(QexPLMTypeH(_part), position), S_OK);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(map->Locate(QexPLMTypeH(child), position), S_OK);
    EXPECT_EQ(position, 1);
    EXPECT_TRUE(map->IsInTypeCache(QexPLMTypeH(child)));
    EXPECT_EQ(map->GetTypeCacheSize(), 2);

    const auto list = QexPLMUloCollectionsConverterPrivate::ConvertToList(types);
    EXPECT_EQ(list->Size(), 2);

    QexUloOrderedSet<QexPLMType*> target;
    target.Insert(child);
    // types holds both AttrPart and AttrChild, but child is already in target. Only AttrPart is
    // added, giving two entries and not three.
    QexPLMUloCollectionsConverterPrivate::Insert(target, types);
    EXPECT_EQ(target.Size(), 2);

    QexUloSet<QexPLMType*> set;
    set.Insert(_part);
    QexListPtrQexPLMType pointers;
    QexPLMUloCollectionsAdapters::QexPLMTypeSetToQexLISTPQexPLMType(set, pointers);
    // Fatal, because the next line reads the first element and must not run on an empty list.
    ASSERT_EQ(pointers.Size(), 1);
    // The adapter's list hands over a reference to its type, which the caller has to give back.
    pointers[1]->Release();

    // A handle that resolves to no type is left out, with a report.
    QexCheckCapture checks;
    QexUloOrderedOSet<QexPLMTypeH> unknown;
    unknown.Insert(QexPLMTypeH("NoSuchType"));
    EXPECT_EQ(QexPLMUloCollectionsConverterPrivate::Convert(unknown)->Size(), 0);
    EXPECT_EQ(checks.Failed().size(), 1u);
}

} // namespace

namespace {

class NamedAttributeReaders : public TypedConversions {};

struct Var {
    tagVARIANT v;
    // A variant has to be initialised before SetValue, which refuses one that already seems to
    // hold a value.
    Var() { QexPLMVariantHelpers::Init(v); }
    ~Var() { QexPLMVariantHelpers::Clear(v); }
};

// The attribute's type decides what a variant may hold. The same integer 2 becomes Green for
// A_enum and 2 for A_int, and it is refused for A_string.
TEST_F(NamedAttributeReaders, VariantsByTheAttributesType) {
    QexCheckCapture checks;
    Var two, text, none;
    QexPLMVariantHelpers::SetValue(2, two.v);
    QexPLMVariantHelpers::SetValue(QexUnicodeString("Red"), text.v);
    QexUloAny out;
    ASSERT_EQ(QexPLMVariantHelpersPrivate::Convert(two.v, _part, QexString("A_enum"), out), S_OK);
    QexUloKeyString key;
    EXPECT_EQ(out.GetEnum(key), S_OK);
    EXPECT_EQ(key.GetText().str(), "Green");
    ASSERT_EQ(QexPLMVariantHelpersPrivate::Convert(two.v, _part, QexString("A_int"), out), S_OK);
    int i = 0;
    EXPECT_EQ(out.GetInteger(i), S_OK);
    EXPECT_EQ(i, 2);
    // Drops earlier reports so that the first record read below belongs to the call that follows.
    checks.Clear();
    EXPECT_EQ(QexPLMVariantHelpersPrivate::Convert(two.v, _part, QexString("A_string"), out), E_FAIL);
    ASSERT_FALSE(checks.Failed().empty());
    EXPECT_EQ(checks.Failed()[0].condition, "***ERROR*** Variant badly filled");
    // In a variant an enumeration is accepted as an index only: the text "Red" is refused although
    // it is a key of A_enum.
    EXPECT_EQ(QexPLMVariantHelpersPrivate::Convert(text.v, _part, QexString("A_enum"), out), E_UNEXPECTED);
    // An empty variant is an error for the single-valued A_int, but for the multi-valued A_multi
    // it succeeds and leaves the value unset.
    EXPECT_EQ(QexPLMVariantHelpersPrivate::Convert(none.v, _part, QexString("A_int"), out), E_FAIL);
    EXPECT_EQ(QexPLMVariantHelpersPrivate::Convert(none.v, _part, QexString("A_multi"), out), S_OK);
    EXPECT_TRUE(out.IsUnset());
    EXPECT_EQ(QexPLMVariantHelpersPrivate::Convert(two.v, nullptr, QexString("A_int"), out), E_INVALIDARG);
}

TEST_F(NamedAttributeReaders, XmlByTheAttributesType) {
    QexCheckCapture checks;
    // Parses a small document and converts its root element. Root and document are released before
    // returning, so the value in out must not depend on them when the test reads it.
    auto read = [&](const char* xml, const char* name, unsigned char multi, QexUloAny& out) {
        QexIDOMDocument* document = nullptr;
        EXPECT_EQ(QexDOMParse(xml, &document), S_OK);
        QexIDOMElement* root = nullptr;
        document->GetDocumentElement(&root);
        const HRESULT hr = QexPLMUloHelpersPrivate::ConvertFromXML(root, _part, QexString(name), multi, out);
        root->Release();
        document->Release();
        return hr;
    };
    QexUloAny out;
    EXPECT_EQ(read("<V/>", "A_string", 0, out), S_OK);
    // Starts with text, so that finding it empty proves that an empty string was stored and read.
    QexUnicodeString s("x");
    EXPECT_EQ(out.GetString(s), S_OK);
    EXPECT_TRUE(s.IsEmpty());
    checks.Clear();
    EXPECT_EQ(read("<V/>", "A_int", 0, out), E_FAIL);
    ASSERT_FALSE(checks.Failed().empty());
    EXPECT_EQ(
        checks.Failed()[0].condition,
        "***ERROR*** Filter on attribute with empty value can be applied on attribute of type STRING only.");
    EXPECT_EQ(read("<V>3</V>", "A_enum", 0, out), S_OK);
    QexUloKeyString key;
    EXPECT_EQ(out.GetEnum(key), S_OK);
    EXPECT_EQ(key.GetText().str(), "Blue");
    // VAL children make a list even though multi is passed as 0. Their texts are indexes, just
    // like the plain text "3" above, so 1 and 2 give Red and Green.
    EXPECT_EQ(read("<V><VAL>1</VAL><VAL>2</VAL></V>", "A_enum", 0, out), S_OK);
    QexUloArray<QexUloKeyString> keys;
    EXPECT_EQ(QexPLMUloHelpers::GetEnum(out, keys), S_OK);
    EXPECT_EQ(keys, (QexUloArray<QexUloKeyString>{QexUloKeyString("Red"), QexUloKeyString("Green")}));
    EXPECT_EQ(read("<V>12</V>", "A_int", 0, out), S_OK);
    EXPECT_EQ(read("<V>12</V>", "A_absent", 0, out), E_FAIL);
}

// Basic attributes, which the type's masks do not carry, as the implementation library's tools describe
// them: "physicalid" (a string by name) and "B_count" (an integer the tools describe).
class BasicAttributeTools : public QexIPLMBasicAttributes {
public:
    bool IsBasicAttribute(QexPLMType*, const QexUloKeyString& iName) override {
        return iName == QexUloKeyString("physicalid") || iName == QexUloKeyString("B_count");
    }
    bool IsAdditionalBasicAttribute(QexPLMType*, const QexUloKeyString&) override { return false; }
    // Gives the same answer for any name, a single integer. The test still reads physicalid as a
    // string, so its type does not come from this description.
    HRESULT GetBasicAttributeInfo(QexPLMType*, const QexUloKeyString&, QexUloKind& oKind,
                                  unsigned char& oMulti, unsigned char&, unsigned char&) override {
        oKind = QexUloKind_Integer;
        oMulti = 0;
        return S_OK;
    }
    HRESULT GetAdditionalBasicAttributeInfo(QexPLMType*, const QexUloKeyString&, QexUloKind&, unsigned char&,
                                            unsigned char&, unsigned char&) override {
        return E_NOTIMPL;
    }
};

// The object is static, so the returned pointer stays valid after the call and the caller must not
// delete it. Further calls return the same object.
QexIPLMBasicAttributes* CreateBasicAttributeTools() {
    static BasicAttributeTools tools;
    return &tools;
}

TEST_F(NamedAttributeReaders, BasicAttributesReadByTheirDescribedType) {
    // The registry stores a plain void pointer and the signature is lost. The function must
    // therefore keep the signature that the code looking it up casts back to.
    QexFunctionRegistry::Register("QexPLMxQL", "CreateQexPLMxBasicAttributes",
                                  reinterpret_cast<void*>(&CreateBasicAttributeTools));
    Var id, count;
    QexPLMVariantHelpers::SetValue(QexUnicodeString("0123"), id.v);
    QexPLMVariantHelpers::SetValue(7, count.v);
    QexUloAny out;
    ASSERT_EQ(QexPLMVariantHelpersPrivate::Convert(id.v, _part, QexString("physicalid"), out), S_OK);
    QexUnicodeString text;
    EXPECT_EQ(out.GetString(text), S_OK);
    // The leading zero shows that the value was kept as text and not read as a number.
    EXPECT_EQ(text, "0123");
    ASSERT_EQ(QexPLMVariantHelpersPrivate::Convert(count.v, _part, QexString("B_count"), out), S_OK);
    int i = 0;
    EXPECT_EQ(out.GetInteger(i), S_OK);
    EXPECT_EQ(i, 7);
    // Text is parsed by the described type too: B_count is an integer to the tools, so "12" is
    // stored as the number 12.
    ASSERT_EQ(QexPLMUloHelpersPrivate::_ConvertMono(QexUnicodeString("12"), _part, QexString("B_count"), out),
              S_OK);
    EXPECT_EQ(out.GetInteger(i), S_OK);
    EXPECT_EQ(i, 12);

    // A name neither the type nor the tools know is reported with both names.
    QexCheckCapture checks;
    EXPECT_EQ(QexPLMVariantHelpersPrivate::Convert(count.v, _part, QexString("B_none"), out), E_FAIL);
    bool named = false;
    // Searches all records, because other checks may report for the same failure and the order is
    // not part of what is tested.
    for (const QexCheckRecord& record : checks.Failed())
        named = named ||
                record.condition == "***ERROR*** unknown attribute on type: AttrPart and on attribute B_none";
    EXPECT_TRUE(named);
    // Undoes the registration so that later tests in the same process do not find these tools.
    QexFunctionRegistry::Remove("QexPLMxQL", "CreateQexPLMxBasicAttributes");
}

} // namespace

namespace {

// The enumeration checks are private settings read once per process: each case sets its variables before
// the first read (ctest runs every case in a process of its own) or skips.
class EnumerationChecks : public TypedConversions {
protected:
    // Returns false when a setting can no longer be changed, and the caller then skips. If the
    // first one fails, the second is not attempted.
    static bool Settings(const char* create, const char* update) {
        return QexEnvOverride::Set("NOPLM_ENUM_VAL_CHECKED_AT_CREATE", create) &&
               QexEnvOverride::Set("NOPLM_ENUM_VAL_CHECKED_AT_UPDATE", update);
    }
};

// With both settings at nullptr, index 0 is treated like any other index. A_enum has no value
// there, so the call fails and leaves the value unset.
TEST_F(EnumerationChecks, IndexZeroIsLookedUpWhenBothChecksAreOn) {
    if (!Settings(nullptr, nullptr))
        GTEST_SKIP() << "the private settings were read earlier in this process";
    QexPLMAttribute* colors = Attribute(_part, "A_enum");
    ASSERT_NE(colors, nullptr);
    QexUloAny out;
    EXPECT_TRUE(FAILED(QexPLMUloHelpers::SetEnum(colors, 0, out)));
    EXPECT_TRUE(out.IsUnset());
    colors->Release();
}

// Only the first setting differs from the case above, and that is enough for index 0 to be
// accepted as an enumeration value with an empty key.
TEST_F(EnumerationChecks, IndexZeroIsTheEmptyKeyWhenACheckIsOff) {
    if (!Settings("", nullptr))
        GTEST_SKIP() << "the private settings were read earlier in this process";
    QexPLMAttribute* colors = Attribute(_part, "A_enum");
    ASSERT_NE(colors, nullptr);
    QexUloAny out;
    ASSERT_EQ(QexPLMUloHelpers::SetEnum(colors, 0, out), S_OK);
    // index and key start with values other than the expected ones, so the checks below prove that
    // both were written.
    int index = 9;
    QexUloKeyString key("x");
    EXPECT_EQ(out.GetEnum(index), S_OK);
    EXPECT_EQ(out.GetEnum(key), S_OK);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(key.IsEmpty());
    colors->Release();
}

} // namespace
