/*
 * Questions attribute facades directly: identity, construction count, authorized values,
 * conversion between keys and shown texts, flags and declaring type. Facades come from a type's
 * lookup, except for one built with the public constructor, which has no mask to answer from. Some
 * tests change static settings or the message catalog before they ask, so the order of their steps
 * matters. The last two run only when an environment variable is set, since they expect the
 * process to stop.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <qex/QexCheckCapture.h>
#include <qex/QexMetaClass.h>
#include <qex/QexMsgCatalog.h>
#include <qex/QexOxDevActivationTesting.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloSR.h>

// The generated interfaces compile against the attribute.
#include <havrel/QexIPLMAttrRead.h>
#include <havrel/QexIPLMAttrWrite.h>
#include <havrel/QexIPLMFunction.h>
#include <havrel/QexPLMAttribute.h>

#include "AttributeDictionaryFixture.h"

namespace {

// Owns a reference whether it came from a lookup or from new, so both kinds of facade are released
// in the same way.
QexUloSR<QexPLMAttribute> Held(QexPLMAttribute* a) {
    QexUloSR<QexPLMAttribute> held;
    held.Attach(a);
    return held;
}

class AttributeFacade : public AttributeDictionaryFixture {};

TEST_F(AttributeFacade, MetaClassAndIdentity) {
    auto a = Held(Attribute(Type("AttrPart"), "A_string", 0));
    ASSERT_TRUE(a);
    EXPECT_STREQ(a->IsA(), "QexPLMAttribute");
    EXPECT_STREQ(QexPLMAttribute::ClassName(), "QexPLMAttribute");
    EXPECT_EQ(a->IsAKindOf("QexPLMAttribute"), 1);
    // The pointers are compared, so the instance and the class must share one meta object.
    EXPECT_EQ(a->GetMetaObject(), QexPLMAttribute::MetaObject());
    EXPECT_EQ(a->GetMask(), 64);
    EXPECT_STREQ(a->GetId().ConvertToChar(), "A_string");
    QexString id;
    EXPECT_EQ(a->GetId(id), S_OK);
    EXPECT_EQ(id.str(), "A_string");
    EXPECT_TRUE(a->IsValid());
}

TEST_F(AttributeFacade, ConstructionsAreCountedOnTheTraceChannel) {
    // Only this channel is captured, which lets the test expect exactly two lines, one for each
    // facade.
    QexTraceCapture traces(false, {"QexPLMAttributeCount"});
    auto a = Held(Attribute(Type("AttrPart"), "A_string", 0));
    auto b = Held(Attribute(Type("AttrPart"), "A_int", 0));
    const std::vector<QexTraceLine> lines = traces.Lines();
    ASSERT_EQ(lines.size(), 2u);
    const std::string prefix = "QexPLMAttribute nb: ";
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix without scanning the line.
    ASSERT_EQ(lines[0].text.rfind(prefix, 0), 0u);
    // The number depends on how many facades the process built before, so only the step is
    // checked: if the first line says 7, the second must say 8.
    const long first = std::strtol(lines[0].text.c_str() + prefix.size(), nullptr, 10);
    EXPECT_EQ(lines[1].text, prefix + std::to_string(first + 1));
}

TEST_F(AttributeFacade, AuthorizedValuesOnlyForRangesEnumerationsAndBooleans) {
    QexPLMType* part = Type("AttrPart");
    auto string = Held(Attribute(part, "A_string"));
    QexUloAny values;
    EXPECT_EQ(string->GetAuthorizedValues(values), E_UNEXPECTED);
    QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported(true);
    // With the setting on, the same question gives a status whose top bit is clear, so it counts
    // as success for FAILED(). The setting is static and is switched off again before the next
    // questions.
    EXPECT_EQ(string->GetAuthorizedValues(values), 0x00040B40);
    QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported(false);

    auto boolean = Held(Attribute(part, "A_bool"));
    EXPECT_EQ(boolean->GetAuthorizedValues(values), S_OK);
    EXPECT_EQ(values.GetSize(), 2);
    QexUnicodeString key;
    // For a boolean, the shown text and the key are the same word.
    EXPECT_EQ(boolean->GetKeyFromNls("FALSE", key), S_OK);
    EXPECT_EQ(key, "FALSE");

    // The entry must be in the catalog before the conversion. Key Red is then shown as Rouge, and
    // Rouge leads back to Red; a text that belongs to no value, such as Vert, fails.
    QexMsgCatalog::Add("AttrCatalog", "AttrCatalog.Red", "Rouge");
    auto enumeration = Held(Attribute(part, "A_enum"));
    QexUnicodeString shown;
    EXPECT_EQ(enumeration->GetNlsFromKey("Red", shown), S_OK);
    EXPECT_EQ(shown, "Rouge");
    EXPECT_EQ(enumeration->GetKeyFromNls("Rouge", key), S_OK);
    EXPECT_EQ(key, "Red");
    EXPECT_EQ(enumeration->GetKeyFromNls("Vert", key), E_FAIL);

    VARIANT* array = nullptr;
    int count = 0;
    QexString* texts = nullptr;
    // This form hands both arrays to the caller. Each VARIANT is cleared first, because delete[]
    // does not free what it holds, and then both arrays are deleted.
    ASSERT_EQ(enumeration->GetAuthorizedValues(&array, &count, &texts), S_OK);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(texts[0].str(), "3");
    for (int i = 0; i < count; ++i)
        VariantClear(&array[i]);
    delete[] array;
    delete[] texts;
    EXPECT_EQ(enumeration->GetAuthorizedValues(nullptr, &count, nullptr), E_INVALIDARG);

    // Enumeration values, name and integer, in the mask's order.
    QexUloAny enumerated;
    ASSERT_EQ(enumeration->GetAuthorizedValues2(enumerated), S_OK);
    ASSERT_EQ(enumerated.GetSize(), 2);
    int index = 0;
    // Positions count from 1 here but from 0 in the array above. Both first entries give the
    // integer 3.
    EXPECT_EQ(enumerated.GetEnum(index, 1), S_OK);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(string->GetAuthorizedValues2(enumerated), E_UNEXPECTED);
}

TEST_F(AttributeFacade, FacadesWithoutMaskAnswerNoToTheMaskQuestions) {
    // The public dictionary constructor keeps mask 0: mandatory and write-enable answer no.
    QexPLMType* part = Type("AttrPart");
    auto inDefault = Held(Attribute(part, "A_string"));
    ASSERT_EQ(inDefault->IsMandatory(), S_OK);
    const QexString name("free");
    auto explicitOne =
        Held(new QexPLMAttribute(&name, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, 0,
                                 nullptr, nullptr, 1, 1, 1, 0, 0, AttrTypes_String, 64));
    EXPECT_EQ(explicitOne->GetMask(), 0);
    EXPECT_EQ(explicitOne->IsMandatory(), S_FALSE);
    EXPECT_EQ(explicitOne->IsWriteEnable(), S_FALSE);
    // Visibility does not need a mask, so it is still answered with yes.
    EXPECT_EQ(explicitOne->IsVisible(), S_OK);
    // The declared type is the last resort, given with the failure of the default's reading.
    AttrTypes type = AttrTypes_None;
    // The result is filled in although the status is a failure, so a caller that stops at the
    // status loses the type.
    EXPECT_EQ(explicitOne->GetAttributeType(&type), E_FAIL);
    EXPECT_EQ(type, AttrTypes_String);
    EXPECT_EQ(explicitOne->GetUnit(nullptr), E_FAIL);
    EXPECT_EQ(explicitOne->GetTypeId(nullptr), E_NOTIMPL);
    EXPECT_EQ(explicitOne->GetSetValueOneTimeProperty(), 1);
}

TEST_F(AttributeFacade, TheTypeThatDeclaresAnAttribute) {
    QexPLMType* child = Type("AttrChild");
    auto inherited = Held(Attribute(child, "A_string"));
    ASSERT_TRUE(inherited);
    QexPLMType* declaring = nullptr;
    // The search starts at the child and ends at AttrPart, which declares A_string.
    ASSERT_EQ(inherited->GetPLMTypeOfDefinition(child, declaring), S_OK);
    QexString name;
    declaring->GetId(name);
    EXPECT_EQ(name.str(), "AttrPart");
    // The out-pointer must be null on entry. It still holds the first answer here, so the call is
    // refused until that is released and reset.
    EXPECT_EQ(inherited->GetPLMTypeOfDefinition(child, declaring), E_INVALIDARG);
    declaring->Release();
    declaring = nullptr;
    auto own = Held(Attribute(child, "C_own"));
    ASSERT_EQ(own->GetPLMTypeOfDefinition(child, declaring), S_OK);
    // The answer is the very type that was passed in, yet it comes with a reference of its own to
    // release.
    EXPECT_EQ(declaring, child);
    declaring->Release();
}

class AttributeFacadeSwitches : public AttributeDictionaryFixture {};

TEST_F(AttributeFacadeSwitches, WriteEnableOnTheDefaultMaskStopsTheProcess) {
    if (!std::getenv("PLMRemoveAccessMode"))
        GTEST_SKIP() << "runs with PLMRemoveAccessMode set";
    QexPLMType* part = Type("AttrPart");
    auto inWrite = Held(Attribute(part, "A_string", 1));
    EXPECT_EQ(inWrite->IsWriteEnable(), S_OK);
    auto inDefault = Held(Attribute(part, "A_string", 64));
    // EXPECT_DEATH runs the statement in a child process and matches its error output, so the test
    // itself survives. The WRITE mask above still answers normally.
    EXPECT_DEATH(inDefault->IsWriteEnable(), "Cannot be used on default mask");
}

TEST_F(AttributeFacadeSwitches, VisibilityStopsTheProcess) {
    if (!std::getenv("PLMRemoveVisibilityAttr"))
        GTEST_SKIP() << "runs with PLMRemoveVisibilityAttr set";
    auto a = Held(Attribute(Type("AttrPart"), "A_string", 64));
    EXPECT_DEATH(a->IsVisible(), "Deprecated do not use anymore");
}

} // namespace
