// The search preloads the domains once per process (ctest runs each case in a process of its own).
#include <gtest/gtest.h>

#include <cstdlib>

#include "TypeFixture.h"

#include <havrel/QexPLMxPrivateComponentServices.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexZazidirLevelTesting.h>

namespace {

// Only the presence of the variable counts, not its value. The cases read it to choose their
// expectations, so the same tests cover a run with the domain search and a run without it.
bool DomainSearch() {
    return std::getenv("NOPLM_SEARCHBYNAME_ON_GETPLMTYPEFROMTYPEID") != nullptr;
}

class TypeSearch : public TypeFixture {
protected:
    // Runs even when an assertion ends a case early, so a typing level set there does not outlast
    // it.
    void TearDown() override {
        QexZazidirLevelTesting::Reset();
        TypeFixture::TearDown();
    }
};

TEST_F(TypeSearch, AnUnknownName) {
    QexTraceCapture capture;
    // Filled beforehand, so that a failed search is seen to clear the identifier.
    QexPLMTypeId id(QexPLMTypeId_ClassifClass, "previous");
    const HRESULT hr = QexPLMxPrivateComponentServices::SearchByName(QexString("NoSuchName"), id);
    if (DomainSearch()) {
        EXPECT_EQ(hr, E_FAIL);
        EXPECT_TRUE(id.IsNull());
        ASSERT_EQ(capture.XmlTraces().size(), 1u);
        EXPECT_EQ(capture.XmlTraces()[0].text,
                  "***ERROR *** QexPLMxPrivateComponentServices::SearchByName() - "
                  "oType==QexPLMTypeId_Null, returnValue = E_FAIL for type name: "
                  "NoSuchName");
        EXPECT_EQ(capture.XmlTraces()[0].level, "Error");
    } else {
        // Without the domain search the name is not checked: it comes back as given, with
        // ClassifAny and success.
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(id.GetName(), "NoSuchName");
        EXPECT_EQ(id.GetClassification(), QexPLMTypeId_ClassifAny);
        EXPECT_TRUE(capture.XmlTraces().empty());
    }
}

TEST_F(TypeSearch, AKnownNameAndTheTracedSearch) {
    QexTraceCapture capture;
    QexPLMTypeId id;
    ASSERT_EQ(QexPLMxPrivateComponentServices::SearchByName(QexString("SampleProduct"), id), S_OK);
    EXPECT_EQ(id.GetName(), "SampleProduct");
    if (!DomainSearch())
        return;
    EXPECT_NE(id.GetClassification(), QexPLMTypeId_ClassifAny);
    const std::vector<QexXmlTraceRecord> records = capture.XmlTraces();
    // The number of records in between is left open; only the first and the last are compared.
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(records.front().text, "***INFO*** QexPLMxPrivateComponentServices::SearchByName() - "
                                    "QexIPLMCompMetaDataService::ListDomains ");
    EXPECT_EQ(records.back().text,
              "***INFO *** QexPLMxPrivateComponentServices::SearchByName() - returnValue = S_OK "
              "for type name: SampleProduct");
}

TEST_F(TypeSearch, NewTypingTypesAreFoundOnlyWithNewTyping) {
    QexPLMTypeId id;
    QexZazidirLevelTesting::SetNewTyping(false);
    const HRESULT off = QexPLMxPrivateComponentServices::SearchByName(QexString("NewTypingProduct"), id);
    // With new typing off, only the domain search notices that the type is missing. The plain mode
    // accepts the name unchecked and returns S_OK.
    EXPECT_EQ(off, DomainSearch() ? E_FAIL : S_OK);
    QexZazidirLevelTesting::SetNewTyping(true);
    EXPECT_EQ(QexPLMxPrivateComponentServices::SearchByName(QexString("NewTypingProduct"), id), S_OK);
    EXPECT_EQ(id.GetName(), "NewTypingProduct");
}

} // namespace
