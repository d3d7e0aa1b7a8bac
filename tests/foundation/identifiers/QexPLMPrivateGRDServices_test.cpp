/*
 * Exercises the GRD helpers against the test adapter: which repository names count as GRD, how
 * sessions and connection instances are obtained, how the default metadata domain is loaded, and
 * how a URL reaches a record. Failures are planted either in the creation of the component or in a
 * named adapter call, and the tests compare the returned code, the outputs and the recorded calls.
 * The component outlives a single call, so loops over cases drop it and reset the adapter at the
 * start of each round.
 */
#include "AdapterFixture.h"

#include <string>
#include <vector>

#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexIPLMCompGRDSession.h>
#include <havrel/QexIPLMCompRecordWriteNotImpl.h>
#include <havrel/QexPLMGRDStreamDesc.h>
#include <havrel/QexPLMPrivateGRDServices.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexVVSUrl.h>

namespace {

using GRD = QexPLMPrivateGRDServices;
using QexPLMAdapterTesting::Calls;

using QexPLMPrivateGRDServicesTest = AdapterFixture;

TEST_F(QexPLMPrivateGRDServicesTest, GRDRepositoriesAreTheFourNamed) {
    for (const char* name : {"PXn", "DTc", "Psp", "FXn"})
        EXPECT_EQ(GRD::IsGRDRepository(QexPLMRepositoryName(name)), 1) << name;
    // Upper and lower case count: PXn is accepted above, pxn and PXN are not.
    for (const char* name : {"PLM1", "pxn", "PXN", ""})
        EXPECT_EQ(GRD::IsGRDRepository(QexPLMRepositoryName(name)), 0) << name;
}

TEST_F(QexPLMPrivateGRDServicesTest, SessionIsToldItsRepositoryAfterAnInstanceIsMade) {
    QexUloSR<QexIPLMCompGRDSession> session;
    EXPECT_EQ(GRD::GetCompGRDSession(session, "PXn"), S_OK);
    EXPECT_TRUE(session);
    // The order is part of the contract: the connection instance is made first, and only then is
    // the session told its repository.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Adapter.Created", "ConnectionService.CreateConnection(PXn)",
                                                 "GRDSession.SetRepository(PXn)"}));
    // The instance is needed only on the way to the session, so no reference to it may remain.
    EXPECT_EQ(QexPLMAdapterTesting::InstanceReferences(1), 0u);
}

TEST_F(QexPLMPrivateGRDServicesTest, SessionRefusingItsRepositoryIsReportedNotReturned) {
    QexPLMAdapterTesting::Fail("GRDSession.SetRepository", E_NOTIMPL);
    QexCheckCapture checks;
    QexUloSR<QexIPLMCompGRDSession> session;
    // A refused SetRepository does not reach the return value: the caller gets S_OK and a session,
    // and the failed check is what tells of it.
    EXPECT_EQ(GRD::GetCompGRDSession(session, "DTc"), S_OK);
    EXPECT_TRUE(session);
    EXPECT_EQ(checks.Failed().size(), 1u);
}

TEST_F(QexPLMPrivateGRDServicesTest, NoSessionWhenTheInstanceOrTheServiceCannotBeHad) {
    struct Case {
        const char* name;
        HRESULT creation;
        HRESULT instance;
        HRESULT expected;
    };
    for (const Case& c : {Case{"component refused", E_OUTOFMEMORY, S_OK, E_OUTOFMEMORY},
                          Case{"instance refused", S_OK, E_NOTIMPL, E_NOTIMPL},
                          Case{"no instance", S_OK, S_FALSE, S_FALSE}}) {
        // Drops the component kept from the round before; a refused creation shows only when a
        // component has to be made.
        QexPLMPrivateCertifServices::CertifSwitchTestCleanUp();
        QexPLMAdapterTesting::Reset();
        // S_OK lifts the refusal, so the second and third rows get a component again.
        QexComponentTesting::RefuseCreation("QexPLMAdapter", c.creation);
        if (c.instance != S_OK)
            QexPLMAdapterTesting::Fail("ConnectionService.CreateConnection", c.instance);
        QexCheckCapture checks;
        QexUloSR<QexIPLMCompGRDSession> session;
        EXPECT_EQ(GRD::GetCompGRDSession(session, "PXn"), c.expected) << c.name;
        EXPECT_FALSE(session) << c.name;
        // With a component there are two calls, its creation and the connection attempt that
        // fails; the session is never told a repository. Without one there are none.
        EXPECT_EQ(QexPLMAdapterTesting::Calls().size(), c.creation == S_OK ? 2u : 0u) << c.name;
    }
}

TEST_F(QexPLMPrivateGRDServicesTest, ConnectionInstanceOfTheRepository) {
    QexIPLMCompConnectionInstance* instance = nullptr;
    ASSERT_EQ(GRD::GetGRDConnectionInstance(&instance, "Psp"), S_OK);
    ASSERT_NE(instance, nullptr);
    QexPLMRepositoryName repository;
    EXPECT_EQ(instance->GetType(&repository), S_OK);
    EXPECT_EQ(repository, QexPLMRepositoryName("Psp"));
    // The one reference left belongs to the caller, who has to release it.
    EXPECT_EQ(QexPLMAdapterTesting::InstanceReferences(1), 1u);
    instance->Release();
}

TEST_F(QexPLMPrivateGRDServicesTest, DefaultMetadataIsTheProductConfigurationDomain) {
    struct Case {
        HRESULT creation;
        HRESULT load;
        HRESULT expected;
    };
    // A failing load keeps its own code, whereas a refused creation comes out as E_FAIL and not as
    // the E_OUTOFMEMORY it began with.
    for (const Case& c :
         {Case{S_OK, S_OK, S_OK}, Case{S_OK, E_NOTIMPL, E_NOTIMPL}, Case{E_OUTOFMEMORY, S_OK, E_FAIL}}) {
        QexPLMPrivateCertifServices::CertifSwitchTestCleanUp();
        QexPLMAdapterTesting::Reset();
        QexComponentTesting::RefuseCreation("QexPLMAdapter", c.creation);
        if (c.load != S_OK)
            QexPLMAdapterTesting::Fail("MetaDataService.LoadDomain", c.load);
        testing::internal::CaptureStdout();
        EXPECT_EQ(GRD::InitDefaultMetadata(), c.expected);
        testing::internal::GetCapturedStdout();
        // With no component no call is recorded, and back() on an empty vector is undefined.
        if (c.creation == S_OK) {
            EXPECT_EQ(Calls().back(), "MetaDataService.LoadDomain(PRODUCTCFG)");
        }
    }
}

// Keeps every GRD descriptor it is given, and answers with a chosen result.
class RecordingRecordWrite : public QexIPLMCompRecordWriteNotImpl {
public:
    HRESULT SetGRDStreamDescriptor(const QexPLMGRDStreamDesc& iDescriptor) override {
        // The descriptor is kept before the answer is given, so it is there even when answer is a
        // failure. That is why the test empties the list before it tries the null arguments.
        received.push_back(iDescriptor);
        return answer;
    }
    std::vector<QexPLMGRDStreamDesc> received;
    HRESULT answer = S_OK;
};

TEST_F(QexPLMPrivateGRDServicesTest, URLIsWrittenIntoTheRecordAsAGRDDescriptor) {
    RecordingRecordWrite record;
    QexPLMStreamDescriptor descriptor(7, "Main", "Doc", 5, "File", "vault1");
    QexVVSUrl url(QexUnicodeString("grd://PXn/0123"));
    ASSERT_EQ(GRD::WriteURLInMessage(&record, &descriptor, &url), S_OK);
    ASSERT_EQ(record.received.size(), 1u);
    QexUnicodeString written;
    ASSERT_EQ(record.received[0].GetUrl(written), S_OK);
    EXPECT_EQ(written, "grd://PXn/0123");
    // The URL does not enter into the comparison: the written descriptor has one, the caller's has
    // none, and they still count as equivalent.
    EXPECT_EQ(record.received[0].isEquivalent(descriptor), S_OK);
    EXPECT_EQ(descriptor.GetUrl(written), E_FAIL); // the caller's descriptor is left as it was

    // The record's own refusal is handed back to the caller unchanged.
    record.answer = E_NOTIMPL;
    EXPECT_EQ(GRD::WriteURLInMessage(&record, &descriptor, &url), E_NOTIMPL);
    record.received.clear();
    // Each null argument is refused before the record is called, as the list that stays empty
    // shows.
    EXPECT_EQ(GRD::WriteURLInMessage(&record, &descriptor, nullptr), E_INVALIDARG);
    EXPECT_EQ(GRD::WriteURLInMessage(&record, nullptr, &url), E_INVALIDARG);
    EXPECT_EQ(GRD::WriteURLInMessage(nullptr, &descriptor, &url), E_INVALIDARG);
    EXPECT_TRUE(record.received.empty());
}

} // namespace
