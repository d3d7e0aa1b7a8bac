/*
 * Asks attribute records for their type, operators, defaults, authorized values, enumerations and
 * dictionary properties. The fixture loads attributes of one dictionary type, keeps them
 * referenced until TearDown and reaches the record behind each through a peer. Most answers come
 * back as an HRESULT plus an output argument, so the tests check both. The last two tests build
 * records directly, without a dictionary, to show the fall-backs and the effect of explicit
 * constructor values. Switches, injected faults and catalog messages are set through static calls,
 * before the question they influence.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <qex/QexCheckCapture.h>
#include <qex/QexMsgCatalog.h>
#include <qex/QexOxDevActivationTesting.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloSR.h>

#include <havrel/QexPLMAttributeInternal.h>

#include "AttributeDictionaryFixture.h"

// Reaches _record from outside the attribute. The pointer is returned without taking a reference,
// so callers do not release it and have to keep the attribute itself alive.
struct QexPLMAttributePeer {
    static QexPLMAttributeInternal* Record(QexPLMAttribute* a) { return a->_record; }
};

namespace {

class AttributeRecord : public AttributeDictionaryFixture {
protected:
    void SetUp() override {
        AttributeDictionaryFixture::SetUp();
        _part = Type("AttrPart");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use _part
        // without checking it again.
        ASSERT_TRUE(_part);
    }
    void TearDown() override {
        // The references go before the base fixture is torn down. Left to the destructor of _held,
        // they would be released only after TearDown had finished.
        _held.clear();
        AttributeDictionaryFixture::TearDown();
    }
    // The DEFAULT record of an attribute of "AttrPart".
    QexPLMAttributeInternal* Record(const char* name) {
        QexPLMAttribute* a = Attribute(_part, name, 64);
        if (!a)
            return nullptr;
        // Each call adds its own slot, so a test can use the records of several attributes side by
        // side; all of them stay held until TearDown.
        _held.emplace_back();
        _held.back().Attach(a);
        return QexPLMAttributePeer::Record(a);
    }
    // Reads each entry as text, from 1 to GetSize(), so that lists of booleans, names or numbers
    // can all be compared with plain strings. An empty list gives an empty vector.
    static std::vector<std::string> Texts(const QexUloAny& list) {
        std::vector<std::string> out;
        for (int i = 1; i <= list.GetSize(); ++i) {
            QexUnicodeString text;
            list.GetText(text, i);
            out.push_back(text.str());
        }
        return out;
    }

    QexPLMType* _part = nullptr;
    std::vector<QexUloSR<QexPLMAttribute>> _held;
};

// One attribute name with its expected answers. The multi flag decides two of them: the code of
// IsMultiValuated and the number of operators.
struct TypeCase {
    const char* name;
    AttrTypes type;
    bool multi;
};

TEST_F(AttributeRecord, TypeAndMultiValuationPerPrimitiveType) {
    const TypeCase cases[] = {{"A_string", AttrTypes_String, false},
                              {"A_int", AttrTypes_Integer, false},
                              {"A_double", AttrTypes_Double, false},
                              {"A_bool", AttrTypes_Boolean, false},
                              {"A_binary", AttrTypes_Binary, false},
                              {"A_date", AttrTypes_Date, false},
                              {"A_enum", AttrTypes_Enum, false},
                              {"A_enumInt", AttrTypes_Enum, false},
                              {"A_text", AttrTypes_String, false},
                              {"A_multi", AttrTypes_String, true},
                              // The loader's own using-attribute mask names no type: the attribute's holds.
                              {"iscomposee", AttrTypes_Boolean, false}};
    for (const TypeCase& c : cases) {
        QexPLMAttributeInternal* record = Record(c.name);
        ASSERT_TRUE(record) << c.name;
        AttrTypes type = AttrTypes_None;
        EXPECT_EQ(record->GetAttributeType(type), S_OK) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        // The answer is in the code: S_OK for yes, S_FALSE for no. Both count as success, so
        // SUCCEEDED() cannot tell them apart.
        EXPECT_EQ(record->IsMultiValuated(), c.multi ? S_OK : S_FALSE) << c.name;
        QexListValQexUnicodeString* operators = nullptr;
        ASSERT_EQ(record->GetOperators(&operators), S_OK);
        // One operator for a multi-valued attribute (CONTAINS_ONEOF) and ten for a single-valued
        // one (EQ to NOT_BETWEEN), the sizes of the two lists in QexPLMOperatorsHelpers.
        EXPECT_EQ(operators->Size(), c.multi ? 1 : 10) << c.name;
        // The list is handed over to the caller, who deletes it after each question.
        delete operators;
    }
    // Text (11) is a string that is not usable in a where clause.
    EXPECT_FALSE(Record("A_text")->IsUsableInWhereClause());
    EXPECT_TRUE(Record("A_string")->IsUsableInWhereClause());
}

struct DefaultCase {
    const char* name;
    HRESULT code;
    const char* text; // the default as text; null: nothing to compare
};

TEST_F(AttributeRecord, MaskDefaultsPerPrimitiveTypeWithTheSwitchOff) {
    QexCheckCapture checks;
    // These defaults are not the attribute's own: A_int gives 0 here, but 42 through
    // GetDefaultValueDisregardingMasks. A_double is the one row without a default and answers
    // E_FAIL.
    const DefaultCase cases[] = {{"A_string", S_OK, ""},    {"A_int", S_OK, "0"},
                                 {"A_bool", S_OK, "TRUE"},  {"A_binary", S_OK, nullptr},
                                 {"A_date", S_OK, nullptr}, {"A_enum", S_OK, nullptr},
                                 {"A_text", S_OK, ""},      {"A_double", E_FAIL, nullptr}};
    for (const DefaultCase& c : cases) {
        QexUloAny value;
        EXPECT_EQ(Record(c.name)->GetDefaultValue(value, 1), c.code) << c.name;
        if (c.text) {
            QexUnicodeString text;
            value.GetText(text, 1);
            EXPECT_EQ(text.str(), c.text) << c.name;
        }
    }
    // A multi-valued string gets an empty list.
    QexUloAny multi;
    EXPECT_EQ(Record("A_multi")->GetDefaultValue(multi, 1), S_OK);
    EXPECT_TRUE(multi.IsList());
    EXPECT_EQ(multi.GetSize(), 0);
    QexUloAny refused;
    // An unsupported second argument has its own code, E_NOTIMPL, distinct from the E_FAIL of a
    // missing default.
    EXPECT_EQ(Record("A_int")->GetDefaultValue(refused, 0), E_NOTIMPL);
}

TEST_F(AttributeRecord, AttributeDefaultsReadTheDictionaryTexts) {
    // The same value object is reused for every type, so each call also has to replace the content
    // and type left by the one before.
    QexUloAny value;
    EXPECT_EQ(Record("A_int")->GetDefaultValueDisregardingMasks(value, 1), S_OK);
    int integer = 0;
    EXPECT_EQ(value.GetInteger(integer), S_OK);
    EXPECT_EQ(integer, 42);
    EXPECT_EQ(Record("A_date")->GetDefaultValueDisregardingMasks(value, 1), S_OK);
    std::int64_t seconds = 0;
    EXPECT_EQ(value.GetTime(seconds), S_OK);
    EXPECT_EQ(seconds, 1577934245);
    EXPECT_EQ(Record("A_binary")->GetDefaultValueDisregardingMasks(value, 1), S_OK);
    QexBinary bytes;
    EXPECT_EQ(value.GetBinary(bytes), S_OK);
    EXPECT_EQ(bytes.GetSize(), 2u);
    // The enumeration default is read as an index here: 2, which the look-up test below maps to
    // "Green". The next question passes 2 instead of 1 and reads its default as a key, "Blue".
    EXPECT_EQ(Record("A_enum")->GetDefaultValueDisregardingMasks(value, 1), S_OK);
    int index = 0;
    EXPECT_EQ(value.GetEnum(index), S_OK);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(Record("A_enumInt")->GetDefaultValueDisregardingMasks(value, 2), S_OK);
    QexUloKeyString key;
    EXPECT_EQ(value.GetEnum(key), S_OK);
    EXPECT_STREQ(key.ConvertToChar(), "Blue");
    EXPECT_EQ(Record("A_double")->GetDefaultValueDisregardingMasks(value, 1), S_OK);
    double number = 0;
    EXPECT_EQ(value.GetDouble(number), S_OK);
    EXPECT_EQ(number, 2.5);
}

TEST_F(AttributeRecord, SwitchOnGivesEmptyValuesWithTheEmptyCode) {
    // The switch is static and outlives the test, so it is turned off again at the end. The checks
    // between are EXPECT, not ASSERT, because a fatal failure would return before that reset.
    QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported(true);
    QexUloAny value;
    // With the switch off the same question answers S_OK. The binary attribute below keeps S_OK in
    // both states, so the special code depends on the type.
    EXPECT_EQ(Record("A_date")->GetDefaultValue(value, 1), QexPLMAttributeInternal::kEmptyValue);
    EXPECT_EQ(Record("A_binary")->GetDefaultValue(value, 1), S_OK);
    QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported(false);
}

TEST_F(AttributeRecord, VariantDefaultsAndTheTypeFromThem) {
    VARIANT* value = nullptr;
    ASSERT_EQ(Record("A_bool")->GetDefaultValue(&value, 1), S_OK);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->vt, VT_BOOL);
    // The VARIANT is on the heap and belongs to the caller: VariantClear frees what it holds, then
    // delete frees the structure itself.
    VariantClear(value);
    delete value;
    VARIANT* again = nullptr;
    QexCheckCapture checks;
    // Only a non-null pointer is needed here, to show that the call refuses an output that already
    // points somewhere. The address of "again" serves for that and is not used as a real VARIANT.
    VARIANT* given = reinterpret_cast<VARIANT*>(&again);
    EXPECT_EQ(Record("A_bool")->GetDefaultValue(&given, 1), E_INVALIDARG);
}

TEST_F(AttributeRecord, AuthorizedValuesOfBooleansEnumerationsAndRanges) {
    QexMsgCatalog::Add("AttrCatalog", "AttrCatalog.Red", "Rouge");
    QexUloAny shown, values, texts;
    EXPECT_EQ(Record("A_bool")->GetAuthorizedValues(shown, values, texts), S_OK);
    EXPECT_EQ(Texts(values), (std::vector<std::string>{"TRUE", "FALSE"}));

    // The three lists run in parallel: position 1 is Blue, Blue, 3 and position 2 is Rouge, Red,
    // 1. "Green", which the enumeration also has, is not among the authorized values.
    EXPECT_EQ(Record("A_enum")->GetAuthorizedValues(shown, values, texts), S_OK);
    // "Blue"'s tag names no usable catalog: its name stands in.
    EXPECT_EQ(Texts(shown), (std::vector<std::string>{"Blue", "Rouge"}));
    EXPECT_EQ(Texts(values), (std::vector<std::string>{"Blue", "Red"}));
    EXPECT_EQ(Texts(texts), (std::vector<std::string>{"3", "1"}));

    // A range value can have its own shown text: "S" is shown as "small", while "L" is shown as
    // itself.
    EXPECT_EQ(Record("A_range")->GetAuthorizedValues(shown, values, texts), S_OK);
    EXPECT_EQ(Texts(shown), (std::vector<std::string>{"small", "L"}));
    EXPECT_EQ(Texts(values), (std::vector<std::string>{"S", "L"}));

    // This overload hands out the values alone, without the shown names and texts.
    EXPECT_EQ(Record("A_int")->GetAuthorizedValues(values), S_OK);
    EXPECT_EQ(Texts(values), (std::vector<std::string>{"1", "2"}));
    // No list: E_FAIL with the switch off.
    EXPECT_EQ(Record("A_string")->GetAuthorizedValues(values), E_FAIL);
}

TEST_F(AttributeRecord, EnumerationLookUpsAndARetriedFailedRead) {
    QexPLMAttributeInternal* record = Record("A_enum");
    // The first ListEnumerators call fails, and the same question asked again succeeds. A failed
    // read must therefore not be remembered as an empty enumeration.
    ASSERT_TRUE(QexDicTesting::InjectFault("AttrColors", "ListEnumerators", E_FAIL, 1));
    int value = 0;
    EXPECT_EQ(record->GetEnumIndexFromValue(QexUloKeyString("Green"), value), E_FAIL);
    EXPECT_EQ(record->GetEnumIndexFromValue(QexUloKeyString("Green"), value), S_OK);
    EXPECT_EQ(value, 2);
    QexUloKeyString name;
    EXPECT_EQ(record->GetEnumerationFromIndex(3, name), S_OK);
    EXPECT_STREQ(name.ConvertToChar(), "Blue");
    EXPECT_EQ(record->GetEnumIndexFromValue(QexUloKeyString("Purple"), value), E_FAIL);
    QexRawCollint values;
    QexListValQexString names;
    EXPECT_EQ(record->GetEnumerationInfo(values, names), S_OK);
    // Fatal, because the lines below index into the lists. Both count from 1, so values[1] is the
    // first entry and names[3] the last.
    ASSERT_EQ(values.Size(), 3);
    EXPECT_EQ(values[1], 1);
    EXPECT_EQ(names[3].str(), "Blue");
    QexRawCollint none;
    QexListValQexString noNames;
    // An attribute that is no enumeration still answers S_OK, with empty lists; callers have to
    // look at the size and not only at the code.
    EXPECT_EQ(Record("A_string")->GetEnumerationInfo(none, noNames), S_OK);
    EXPECT_EQ(none.Size(), 0);
}

TEST_F(AttributeRecord, PropertiesFromTheDictionary) {
    QexPLMAttributeInternal* record = Record("A_string");
    EXPECT_EQ(record->IsPLMImpacting(), S_OK);
    // Starts at zero, so the expected 1 can only have been written by the call.
    QexPLMAttrExposition exposition{};
    EXPECT_EQ(record->GetExposition(exposition), S_OK);
    EXPECT_EQ(exposition, 1);
    QexPLMAttrVisibility visibility{};
    EXPECT_EQ(record->GetVisibility(visibility), S_OK);
    EXPECT_EQ(visibility, 1);
    QexPLMAttrClientEditability editability{};
    EXPECT_EQ(record->GetClientEditability(editability), S_OK);
    EXPECT_EQ(editability, 1);
    EXPECT_EQ(record->GetProtection(), 3);
    EXPECT_EQ(record->GetSetValueOneTimeProperty(), 2);
    EXPECT_TRUE(record->IsKeepFormat());
    EXPECT_TRUE(record->HasMagnitude());
    EXPECT_EQ(record->GetMagnitude(), "LENGTH");
    int length = 0;
    EXPECT_EQ(record->GetMaxLength(&length), S_OK);
    EXPECT_EQ(length, 80);
    QexPLMAttrExchangeTag tag{};
    EXPECT_EQ(record->GetExchangeTag(tag), S_OK);
    EXPECT_EQ(tag, 0);
    // The value is compared with the one in the dictionary: a match gives S_OK, a different text
    // E_FAIL.
    EXPECT_EQ(record->CheckPropertyValue("Kind", "Plain"), S_OK);
    EXPECT_EQ(record->CheckPropertyValue("Kind", "Other"), E_FAIL);
    QexPLMAttrExposition none{};
    EXPECT_EQ(Record("A_int")->GetExposition(none), E_FAIL);

    // The message is added after the record was obtained, yet GetAlias finds it, so the
    // translation is looked up when the question is asked.
    QexMsgCatalog::Add("AttrCatalog", "AttrCatalog.A_string", "Chaine");
    QexUnicodeString* alias = nullptr;
    EXPECT_EQ(record->GetAlias(&alias), S_OK);
    EXPECT_EQ(*alias, "Chaine");
    delete alias;
    // The string was just deleted; the next call has to start from null and not from a dangling
    // pointer.
    alias = nullptr;
    // No tag: the attribute's name.
    EXPECT_EQ(Record("A_int")->GetAlias(&alias), S_OK);
    EXPECT_EQ(*alias, "A_int");
    delete alias;
}

TEST_F(AttributeRecord, HelpValuesFromTheMask) {
    VARIANT* values = nullptr;
    int count = 0;
    ASSERT_EQ(Record("A_date")->GetHelpValues(&values, &count, nullptr), S_OK);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(values[0].vt, VT_DATE);
    // VT_DATE stores a double that counts days, so it can be read through dblVal: 12.5 is twelve
    // days and a half.
    EXPECT_EQ(values[0].dblVal, 12.5);
    delete[] values;

    values = nullptr;
    QexString* names = nullptr;
    // With a third argument the call also hands out a names array, one entry per value. Both are
    // arrays and need delete[]; without names, null is passed instead.
    ASSERT_EQ(Record("A_enumInt")->GetHelpValues(&values, &count, &names), S_OK);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(names[0].str(), "1");
    EXPECT_EQ(names[1].str(), "3");
    delete[] names;
    delete[] values;

    // No help values: E_FAIL, nothing handed out.
    values = nullptr;
    EXPECT_EQ(Record("A_string")->GetHelpValues(&values, &count, nullptr), E_FAIL);
    EXPECT_EQ(values, nullptr);
}

TEST_F(AttributeRecord, InvalidRecordsFailEveryQuestion) {
    QexPLMAttributeInternal* record = Record("A_string");
    // From here on the record refuses questions. GetAlias can report that as E_UNEXPECTED, while
    // IsRange returns a plain bool and can only answer false.
    record->DeclareInvalidUsage();
    QexCheckCapture checks;
    QexTraceCapture traces;
    QexUnicodeString* alias = nullptr;
    EXPECT_EQ(record->GetAlias(&alias), E_UNEXPECTED);
    EXPECT_FALSE(record->IsRange());
    // Two questions were asked, and two failed checks were recorded.
    EXPECT_EQ(checks.Failed().size(), 2u);
    ASSERT_FALSE(traces.XmlTraces().empty());
    EXPECT_EQ(traces.XmlTraces()[0].topic, "Switch of Security Context");
    // The trace ends with the attribute's name, appended after the dot, which tells which record
    // was refused.
    EXPECT_EQ(traces.XmlTraces()[0].text, "QexPLMAttributeInternal::IsValid() KO.A_string");
}

TEST(AttributeRecordWithoutDictionary, RecordOverNoMaskAnswersByItsFallBacks) {
    QexUloArray<QexUnicodeString> operators;
    // No name, no mask and an empty operator list: the answers below are what a record says when
    // it has nothing to read from.
    auto* record = new QexPLMAttributeInternal(nullptr, nullptr, operators);
    EXPECT_TRUE(record->HasOrders());
    EXPECT_EQ(record->InMask(), 0);
    EXPECT_EQ(record->IsVisible(), S_OK);
    EXPECT_EQ(record->IsWriteEnable(), S_FALSE);
    EXPECT_EQ(record->IsMandatory(), S_FALSE);
    EXPECT_EQ(record->IsPLMImpacting(), S_FALSE);
    EXPECT_EQ(record->IsMultiValuated(), S_OK);
    EXPECT_EQ(record->IsEnumeration(), S_FALSE);
    QexPLMAttrExchangeTag tag{};
    EXPECT_EQ(record->GetExchangeTag(tag), E_FAIL);
    // The tag started at 0, so the failing call still wrote its fall-back value, 1.
    EXPECT_EQ(tag, 1);
    QexListValQexUnicodeString* list = nullptr;
    EXPECT_EQ(record->GetOperators(&list), S_OK);
    EXPECT_EQ(list->Size(), 0);
    delete list;
    // The reference obtained with new is given up through Release, not delete.
    record->Release();
}

TEST(AttributeRecordWithoutDictionary, ExplicitValuesAndTheSpecialNames) {
    const QexString name("iscomposee");
    // The record is told AttrTypes_Integer but reports Boolean below: for this name, the name
    // decides the type.
    auto* record =
        new QexPLMAttributeInternal(&name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, -3, nullptr,
                                    nullptr, -1, nullptr, nullptr, 1, 0, 1, 0, 0, AttrTypes_Integer, 64);
    EXPECT_EQ(record->IsMandatory(), S_OK);
    EXPECT_EQ(record->IsWriteEnable(), S_FALSE);
    EXPECT_EQ(record->IsMultiValuated(), S_FALSE);
    EXPECT_FALSE(record->HasOrders());
    AttrTypes type = AttrTypes_None;
    EXPECT_EQ(record->GetAttributeType(&type), S_OK);
    EXPECT_EQ(type, AttrTypes_Boolean);
    QexUloAny value;
    // The flag holds the opposite of the expected value before each of the two reads, so a read
    // that left it unchanged would fail.
    bool flag = true;
    EXPECT_EQ(record->GetDefaultValue(value, 1), S_OK);
    EXPECT_EQ(value.GetBoolean(flag), S_OK);
    EXPECT_FALSE(flag);
    EXPECT_EQ(record->GetDefaultValue(value, 2), S_OK);
    EXPECT_EQ(value.GetBoolean(flag), S_OK);
    EXPECT_TRUE(flag);
    record->Release();

    const QexString physical("physicalid");
    // Here the type passed in is AttrTypes_None, and again the name supplies the answer: String.
    auto* id =
        new QexPLMAttributeInternal(&physical, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                    nullptr, nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 1, AttrTypes_None, 0);
    EXPECT_EQ(id->GetAttributeType(&type), S_OK);
    EXPECT_EQ(type, AttrTypes_String);
    EXPECT_EQ(id->IsMultiValuated(), S_OK);
    id->Release();
}

} // namespace
