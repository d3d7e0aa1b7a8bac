/*
 * Exercises two services of the attribute loader: adding an extension's attributes to its cached
 * type, and switching the security context through the connected providers. The extension tests
 * resolve the type first, enrich it, and then read the result back through the type's own queries.
 * The switching tests first load a type's attributes and invalidate them, because a type whose
 * attributes are still valid is refused. Fake providers record the calls they receive and can be
 * told to fail, which shows whether a switch reached them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <qex/HQMIDicExtension.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloSR.h>

#include <havrel/QexPLMTypeAttributesLoader.h>

#include "AttributeDictionaryFixture.h"

namespace {

class ExtensionsAndSecurityContext : public AttributeDictionaryFixture {
protected:
    // Returns an empty pointer when the manager or the extension cannot be had, so a failure
    // surfaces in the caller's expectations.
    static HQMIDicExtension_var Extension(const char* name) {
        HQMIDicMgr_var mgr;
        HQMIDicExtension_var extension;
        if (SUCCEEDED(GetHQMIDicMgr(mgr.Out())))
            mgr->GetExtension(name, extension.Out());
        return extension;
    }
    // The extension's type as the enrichment finds it: through the type resolution.
    static QexUloSR<QexPLMType> ResolvedExtension(const char* name) {
        QexPLMType* type = nullptr;
        QexPLMTypeH(QexPLMTypeId(static_cast<QexPLMTypeId_Classification>(3), name),
                    QexPLMRepositoryName::Null)
            .GetPLMType(&type);
        QexUloSR<QexPLMType> held;
        // Attach takes over the reference received from GetPLMType without adding one. If the
        // resolution failed, the holder stays empty, which callers have to check.
        held.Attach(type);
        return held;
    }
    // Drops the reference that GetAttribute hands out, so asking does not keep the attribute
    // alive.
    static bool Has(QexPLMType* type, const char* name, short mask) {
        QexPLMAttribute* attribute = nullptr;
        const bool found = type->GetAttribute(mask, QexUloKeyString(name), attribute) == S_OK;
        if (attribute)
            attribute->Release();
        return found;
    }
    // Replaces the whole set of connections rather than adding to it; an empty list leaves no
    // provider at all.
    static void Providers(std::initializer_list<const char*> repositories) {
        QexPLMAdapterTesting::Reset();
        for (const char* repository : repositories) {
            QexPLMAdapterTesting::Connection provider;
            provider.repository = repository;
            QexPLMAdapterTesting::AddProvider(provider);
        }
    }
};

TEST_F(ExtensionsAndSecurityContext, EnrichmentAddsTheExtensionsAttributesToEveryMaskButDefaultAndTree) {
    const QexUloSR<QexPLMType> type = ResolvedExtension("AttrExt");
    ASSERT_TRUE(type);
    // Absent beforehand, so finding it later is the work of the enrichment and not of the
    // resolution.
    EXPECT_FALSE(Has(type.Get(), "X_note", 1));
    QexDicTesting::ResetCounts();
    ASSERT_EQ(QexPLMTypeAttributesLoader::EnrichExtensionWithAttributes(Extension("AttrExt").Get()), S_OK);
    // Three attributes in each of WRITE, READ, QUERY, EZQUERY, CREATE (READ once for its two bits).
    EXPECT_EQ(QexDicTesting::CallCount("CreateUsingAttributeMask"), 15u);
    // Six values for five masks: two of them are the bits of READ, which share one set of
    // attributes. That is why 3 attributes * 5 masks gives 15 creations and not 18.
    for (short mask : {1, 8, 32, 2, 4, 16})
        for (const char* name : {"X_code", "X_note", "X_alpha"})
            EXPECT_TRUE(Has(type.Get(), name, mask)) << name << " " << mask;
    EXPECT_FALSE(Has(type.Get(), "X_note", 64));
    EXPECT_FALSE(Has(type.Get(), "X_note", 128));
    // In the order the extension lists them, each new one after the largest order of the mask.
    QexUloList<QexPLMAttribute> write;
    ASSERT_EQ(type->ListAttributes(1, write), S_OK);
    EXPECT_EQ(Names(write), (std::vector<std::string>{"X_code", "X_note", "X_alpha"}));
    // Added to extensions, the attributes are writable (access mode 4).
    QexPLMAttribute* note = nullptr;
    ASSERT_EQ(type->GetAttribute(1, QexUloKeyString("X_note"), note), S_OK);
    EXPECT_EQ(note->IsWriteEnable(), S_OK);
    note->Release();

    // A second enrichment succeeds but creates nothing, and the WRITE list still has three
    // entries.
    QexDicTesting::ResetCounts();
    EXPECT_EQ(QexPLMTypeAttributesLoader::EnrichExtensionWithAttributes(Extension("AttrExt").Get()), S_OK);
    EXPECT_EQ(QexDicTesting::CallCount("CreateUsingAttributeMask"), 0u);
    write.RemoveAll();
    ASSERT_EQ(type->ListAttributes(1, write), S_OK);
    EXPECT_EQ(write.Size(), 3);
}

// Both a conflicting access mode and a null extension give E_UNEXPECTED.
TEST_F(ExtensionsAndSecurityContext, AnExtensionAttributeWithAnotherAccessModeStopsTheEnrichment) {
    QexCheckCapture checks;
    EXPECT_EQ(QexPLMTypeAttributesLoader::EnrichExtensionWithAttributes(Extension("AttrExtBad").Get()),
              E_UNEXPECTED);
    EXPECT_EQ(QexPLMTypeAttributesLoader::EnrichExtensionWithAttributes(nullptr), E_UNEXPECTED);
}

TEST_F(ExtensionsAndSecurityContext, SwitchAsksTheSinglePLM1ProviderOfAnInvalidatedType) {
    QexPLMType* part = Type("AttrPart");
    int count = 0;
    // Loads the attributes, which makes them valid; the switch below is refused until they are
    // invalidated.
    ASSERT_EQ(part->AttributeCount(0, &count), S_OK);
    QexCheckCapture checks;
    EXPECT_EQ(QexPLMTypeAttributesLoader::SwitchSecurityContext(part), E_UNEXPECTED);
    part->InvalidateAttrs();
    QexPLMAdapterTesting::ClearCalls();
    EXPECT_EQ(QexPLMTypeAttributesLoader::SwitchSecurityContext(part), S_OK);
    const std::vector<std::string> calls = QexPLMAdapterTesting::Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Provider(PLM1).SwitchSecurityContext"), 1);
    // The switch does not invalidate: the caller did.
    EXPECT_FALSE(part->IsValidAttrs());

    // The type is still invalidated from before, so this switch reaches the provider and its error
    // comes back unchanged.
    QexPLMAdapterTesting::Fail("Provider(PLM1).SwitchSecurityContext", E_OUTOFMEMORY);
    EXPECT_EQ(QexPLMTypeAttributesLoader::SwitchSecurityContext(part), E_OUTOFMEMORY);

    const QexString name("CacheInstance");
    const QexUnicodeString alias("CacheInstance");
    // A type of this name succeeds without any provider being called, even though it was never
    // invalidated here.
    QexPLMType* cache = new QexPLMType(&name, &alias, nullptr, nullptr, 1);
    QexPLMAdapterTesting::ClearCalls();
    EXPECT_EQ(QexPLMTypeAttributesLoader::SwitchSecurityContext(cache), S_OK);
    EXPECT_TRUE(QexPLMAdapterTesting::Calls().empty());
    cache->Release();
}

// One set of connections with the result expected from the switch and the flag expected from the
// clean-up query.
struct ProviderCase {
    std::vector<const char*> repositories;
    HRESULT switched;
    unsigned char cleanUp;
};

TEST_F(ExtensionsAndSecurityContext, ConnectionsDecideTheSwitchAndTheCleanUp) {
    QexPLMType* part = Type("AttrPart");
    int count = 0;
    ASSERT_EQ(part->AttributeCount(0, &count), S_OK);
    // Once is enough for all the cases, since a switch leaves the type invalidated.
    part->InvalidateAttrs();
    // Clean-up is reported only for a single connection, and then for PLM1 or TST but not for JUX.
    // PLM1 beside JUX still lets the switch succeed, while PLM1 beside TST makes it fail.
    const ProviderCase cases[] = {{{"PLM1"}, S_OK, 1},          {{"TST"}, S_OK, 1},
                                  {{"JUX"}, S_OK, 0},           {{"PLM1", "JUX"}, S_OK, 0},
                                  {{"PLM1", "TST"}, E_FAIL, 0}, {{"PLM1", "PLM1"}, S_OK, 0}};
    for (const ProviderCase& c : cases) {
        Providers({});
        for (const char* repository : c.repositories) {
            QexPLMAdapterTesting::Connection provider;
            provider.repository = repository;
            QexPLMAdapterTesting::AddProvider(provider);
        }
        QexCheckCapture checks;
        QexTraceCapture traces;
        EXPECT_EQ(QexPLMTypeAttributesLoader::SwitchSecurityContext(part), c.switched)
            << c.repositories.size();
        // Starts at a value that is neither 0 nor 1, so an answer that was never written is
        // noticed.
        unsigned char supported = 9;
        EXPECT_EQ(QexPLMTypeAttributesLoader::IsCleanUpOfCacheOfAttrsSupported(supported), S_OK);
        EXPECT_EQ(supported, c.cleanUp) << c.repositories[0] << c.repositories.size();
        if (c.switched == E_FAIL) {
            EXPECT_EQ(
                traces.Abends(),
                std::vector<std::string>{"***ERROR*** Switch of context is ONLY available if multiconnection "
                                         "is off or if you are connected to Q4 and JUX."});
        }
    }
}

// With two PLM1 connections the switch returns S_OK but calls neither of them, so the warning is
// the only sign that nothing was switched.
TEST_F(ExtensionsAndSecurityContext, NoSinglePLM1ProviderSwitchesNothingWithAWarning) {
    QexPLMType* part = Type("AttrPart");
    int count = 0;
    ASSERT_EQ(part->AttributeCount(0, &count), S_OK);
    part->InvalidateAttrs();
    Providers({"PLM1", "PLM1"});
    QexTraceCapture traces;
    QexPLMAdapterTesting::ClearCalls();
    EXPECT_EQ(QexPLMTypeAttributesLoader::SwitchSecurityContext(part), S_OK);
    bool warned = false;
    for (const QexXmlTraceRecord& record : traces.XmlTraces())
        warned = warned || record.level == "Warning";
    EXPECT_TRUE(warned);
    for (const std::string& call : QexPLMAdapterTesting::Calls())
        EXPECT_EQ(call.find("SwitchSecurityContext"), std::string::npos);
}

// Adds nothing to the fixture; it gives the test below a suite name of its own, by which it can be
// selected for a run with the variable set.
class ExtensionsInNameOrder : public ExtensionsAndSecurityContext {};

// The extension lists X_code, X_note, X_alpha, and without the variable that order is kept. With
// it, the same three come back sorted by name.
TEST_F(ExtensionsInNameOrder, NewAttributesTakeConsecutiveOrdersInNameOrder) {
    if (!std::getenv("KIP_YKW_TMP"))
        GTEST_SKIP() << "runs with KIP_YKW_TMP set";
    const QexUloSR<QexPLMType> type = ResolvedExtension("AttrExt");
    ASSERT_EQ(QexPLMTypeAttributesLoader::EnrichExtensionWithAttributes(Extension("AttrExt").Get()), S_OK);
    QexUloList<QexPLMAttribute> write;
    ASSERT_EQ(type->ListAttributes(1, write), S_OK);
    EXPECT_EQ(Names(write), (std::vector<std::string>{"X_alpha", "X_code", "X_note"}));
}

} // namespace
