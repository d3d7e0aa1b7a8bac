// Identifiers of the interfaces: the values peers compiled against, their two forms, and the rule
// that every interface has its own.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexIPLMCompJSProcedureCallService.h>
#include <havrel/QexIPLMCompProcedureCallService.h>
#include <havrel/QexIPLMError.h>
#include <havrel/QexIPLMErrorAssociatedComponents.h>
#include <havrel/QexIPLMErrorStack.h>
#include <havrel/QexIPLMExpandResultHandlerExtended.h>
#include <havrel/QexIPLMFilterRelation.h>
#include <havrel/QexIPLMFilterRelationQuality.h>
#include <havrel/QexIPLMJSProcedureCall.h>
#include <havrel/QexIPLMProcedureCall.h>
#include <havrel/QexIPLMProviderMgr.h>
#include <havrel/QexIPLMQueryFilterAsyncData.h>
#include <havrel/QexIPLMRecordReadAsyncData.h>
#include <havrel/QexIPLMSplitQueryFilter.h>
#include <havrel/QexIPLMSystemAttrRead.h>
#include <havrel/QexIPLMSystemAttrWrite.h>
#include <qex/QexFillDictionary.h>
#include <qex/QexOMModule.h>

namespace {

// The reference and the function pointer keep the exported object itself in the row rather than a
// copy of its bytes. The test depends on this, since it compares addresses as well as values.
struct Known {
    const char* name;
    const GUID& exported;
    const GUID& (*classId)();
    const char* text;
};

// Builds a whole row from the interface's name, so the name, the identifier and the accessor
// cannot come from different interfaces. For example, KNOWN(QexIPLMError, ...) yields
// "QexIPLMError", IID_QexIPLMError and &QexIPLMError::ClassId.
#define KNOWN(Itf, Text)                                                                                     \
    { #Itf, IID_##Itf, &Itf::ClassId, Text }
const Known KnownIdentifiers[] = {
    KNOWN(QexIPLMProviderMgr, "{ABC0CB4B-05F7-0000-0280-030CDE000000}"),
    KNOWN(QexIPLMErrorStack, "{ABC0CAEB-9D8A-0000-0280-030CDE000000}"),
    KNOWN(QexIPLMCompConnectionService, "{E248E130-8215-4FE8-8F48-98C38A611E11}"),
    KNOWN(QexIPLMError, "{A1C794C0-A84F-40F8-BC79-A89EAF975061}"),
    KNOWN(QexIPLMErrorAssociatedComponents, "{C0F75F95-914E-44B7-80C1-EE8F26C46F76}"),
    KNOWN(QexIPLMQueryFilterAsyncData, "{D2402C12-FE83-4337-AE94-F618900B15C3}"),
    KNOWN(QexIPLMRecordReadAsyncData, "{D2402C12-FE83-4337-AE94-F618900B15C4}"),
    KNOWN(QexIPLMSystemAttrRead, "{44D88849-A9EC-46EF-B8B6-369D2BB069B9}"),
    KNOWN(QexIPLMSystemAttrWrite, "{5997792C-635B-483C-B0BE-C760271A8C7A}"),
    KNOWN(QexIPLMSplitQueryFilter, "{7863FA74-429F-4365-A16E-E2F5B12AF41B}"),
    KNOWN(QexIPLMFilterRelation, "{CFB8E404-2243-4F5E-A36C-A670ED7E1D11}"),
    KNOWN(QexIPLMFilterRelationQuality, "{451E20A8-480E-49A1-8D66-EE1DDF79B91A}"),
    KNOWN(QexIPLMExpandResultHandlerExtended, "{2DE03946-618D-4312-8873-D258E75A2616}"),
    KNOWN(QexIPLMCompJSProcedureCallService, "{3A7C19A2-7AAA-48BA-AC0D-0754D2EA6420}"),
    KNOWN(QexIPLMCompProcedureCallService, "{A47CAD6D-736F-40B9-AA9A-0056C15647E9}"),
    KNOWN(QexIPLMJSProcedureCall, "{00910C59-A339-4E00-94F0-5D5516AAFBED}"),
    KNOWN(QexIPLMProcedureCall, "{EB5685CD-5E47-4C09-9A97-C3532BE0AC63}"),
};
#undef KNOWN

// Each text is parsed into a GUID and compared with the exported object, then the exported object
// is turned back into text. Both directions are therefore held against the same literal, and a
// matching mistake in the two conversions would still show in the bytes.
TEST(InterfaceIdentifiers, KnownIdentifiersHaveTheirBytesAndClassIdIsTheExportedObject) {
    for (const Known& k : KnownIdentifiers) {
        SCOPED_TRACE(k.name);
        GUID expected{};
        // An unreadable text ends the whole test here, because the comparisons below would
        // otherwise run against a zeroed GUID.
        ASSERT_TRUE(QexGuidFromText(k.text, expected));
        EXPECT_EQ(std::memcmp(&k.exported, &expected, sizeof(GUID)), 0);
        // Addresses are compared, not values: ClassId has to return a reference to the exported
        // object, and an equal copy elsewhere fails.
        EXPECT_EQ(&k.classId(), &k.exported);
        EXPECT_EQ(QexGuidToText(k.exported), k.text);
    }
    // All sixteen bytes count: these two differ in the last one only.
    EXPECT_NE(IID_QexIPLMQueryFilterAsyncData, IID_QexIPLMRecordReadAsyncData);
}

// The interfaces whose identifiers have the older form: a zero third group and a fixed tail.
const std::set<std::string> OlderForm030CDE = {
    "QexIPLMCompMetaDataService",  "QexIPLMCompRecordReadSet", "QexIPLMCompStatement",
    "QexIPLMCompStatementService", "QexIPLMErrorStack",        "QexIPLMMetaData",
    "QexIPLMProviderDesc",         "QexIPLMProviderMgr",       "QexIPLMQuery",
    "QexIPLMRecordRead",           "QexIPLMRecordReadSet"};

// Walks the registrations after LoadAll, sorts each interface into one of two identifier forms and
// checks the totals. Adding or removing an interface means changing the totals at the end.
TEST(InterfaceIdentifiers, EveryInterfaceHasItsOwnIdentifierOfItsForm) {
    QexOMModule::LoadAll();
    std::set<std::string> texts;
    int registered = 0, older = 0, random = 0;
    for (const QexFillDictionary::Entry& e : QexFillDictionary::Registrations()) {
        // Bindings and the entries of other frameworks would distort the totals, so they are
        // passed over before anything is counted.
        if (e.isBinding || std::strcmp(e.meta->Framework(), "Havrel") != 0)
            continue;
        ++registered;
        EXPECT_EQ(e.meta->TypeOfClass(), TypeOfClass_Interface);
        const GUID& id = e.meta->ClassId();
        const std::string text = QexGuidToText(id);
        SCOPED_TRACE(e.meta->ClassName() + (" " + text));
        texts.insert(text);
        // The fourth group starts at character 20, after the opening brace, three groups and three
        // hyphens. Seventeen characters cover 4 digits, a hyphen and 12 digits, as in
        // "0280-030CDE000000", without the closing brace.
        const std::string tail = text.substr(20, 17);
        if (OlderForm030CDE.count(e.meta->ClassName()) ||
            std::strcmp(e.meta->ClassName(), "QexIPLMReplication") == 0) {
            ++older;
            EXPECT_EQ(id.Data3, 0);
            EXPECT_EQ(tail,
                      OlderForm030CDE.count(e.meta->ClassName()) ? "0280-030CDE000000" : "0280-0310F6000000");
        } else {
            ++random;
            // The top four bits of the third group are the version: 0x4FE8 >> 12 is 4. The next
            // check takes the variant from the top two bits of the following byte: 0x8F & 0xC0 is
            // 0x80.
            EXPECT_EQ(id.Data3 >> 12, 4); // version 4
            EXPECT_EQ(id.Data4[0] & 0xC0, 0x80);
        }
    }
    EXPECT_EQ(registered, 204);
    // Eleven names in the set and QexIPLMReplication, which has a tail of its own.
    EXPECT_EQ(older, 12);
    EXPECT_EQ(random, 192);
    // The set drops repeated texts, so two interfaces sharing an identifier would leave 203 here.
    EXPECT_EQ(texts.size(), 204u);
}

} // namespace
