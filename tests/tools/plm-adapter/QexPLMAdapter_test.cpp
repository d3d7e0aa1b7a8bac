#include <gtest/gtest.h>

#include <havrel/QexIPLMCompCallbackPublisher.h>
#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexIPLMCompContentMngtInstance.h>
#include <havrel/QexIPLMCompGRDSession.h>
#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexIPLMCompStatementService.h>
#include <havrel/QexIPLMMetaData.h>
#include <havrel/QexIPLMProviderConnection.h>
#include <havrel/QexIPLMProviderDesc.h>
#include <havrel/QexIPLMProviderMgr.h>
#include <havrel/QexPLMConnectionParameters.h>
#include <qex/QexInstantiateComponent.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUloList.h>
#include <qex/QexUloSR.h>

namespace {

// Queries an interface and returns it in an owning pointer, which takes over the reference the
// query added. A null source or a refused query gives an empty pointer, so calls can be chained.
// The cast from void* is unchecked: the identifier passed must be the one belonging to the
// template argument.
template <class I> QexUloSR<I> Ask(QexBaseUnknown* from, const GUID& iid) {
    void* found = nullptr;
    QexUloSR<I> held;
    if (from && SUCCEEDED(from->QueryInterface(iid, &found)))
        held.Attach(static_cast<I*>(found));
    return held;
}

class QexPLMAdapterTest : public testing::Test {
protected:
    void SetUp() override {
        QexPLMAdapterTesting::Reset();
        void* created = nullptr;
        ASSERT_EQ(QexInstantiateComponent("QexPLMAdapter", IID_QexBaseUnknown, &created), S_OK);
        _adapter.Attach(static_cast<QexBaseUnknown*>(created));
    }
    void TearDown() override {
        // The fixture's own reference goes first, otherwise the count of living adapters could not
        // be zero. Pointers local to the test body were already destroyed when it returned.
        _adapter.Reset();
        EXPECT_EQ(QexPLMAdapterTesting::Alive("Adapter"), 0);
        QexPLMAdapterTesting::Reset();
    }

    QexUloSR<QexBaseUnknown> _adapter;
};

TEST_F(QexPLMAdapterTest, EveryServiceReachesTheOthersAndKeepsTheComponentAlive) {
    const auto metaData = Ask<QexIPLMCompMetaDataService>(_adapter.Get(), IID_QexIPLMCompMetaDataService);
    ASSERT_TRUE(metaData);
    const auto connections =
        Ask<QexIPLMCompConnectionService>(metaData.Get(), IID_QexIPLMCompConnectionService);
    ASSERT_TRUE(connections);
    EXPECT_TRUE(Ask<QexIPLMProviderMgr>(connections.Get(), IID_QexIPLMProviderMgr));
    EXPECT_TRUE(Ask<QexIPLMCompGRDSession>(connections.Get(), IID_QexIPLMCompGRDSession));
    EXPECT_TRUE(Ask<QexIPLMCompCallbackPublisher>(connections.Get(), IID_QexIPLMCompCallbackPublisher));
    // The inner pointer is a temporary that lives until the end of the full expression, so the raw
    // pointer taken from it stays valid during the outer query.
    EXPECT_TRUE(Ask<QexIPLMProviderMgr>(
        Ask<QexIPLMCompStatementService>(connections.Get(), IID_QexIPLMCompStatementService).Get(),
        IID_QexIPLMProviderMgr));
    // Asking any service for the base interface must lead back to the component's own pointer,
    // which makes that pointer usable as its identity.
    EXPECT_EQ(Ask<QexBaseUnknown>(connections.Get(), IID_QexBaseUnknown).Get(), _adapter.Get());

    // With the fixture's reference gone, only the two services held by this test remain to keep
    // the component alive.
    _adapter.Reset();
    EXPECT_EQ(QexPLMAdapterTesting::Alive("Adapter"), 1) << "the services hold the component";
}

TEST_F(QexPLMAdapterTest, InstancesOfTheDescriptionAndThoseCreated) {
    QexPLMAdapterTesting::Connection described;
    described.repository = "PLM1";
    described.parameters = {{"PhysRepo.Id", "db"}};
    // The instance is added after the component was created and is still found by the listings
    // below.
    EXPECT_EQ(QexPLMAdapterTesting::AddInstance(described), 1);
    const auto connections =
        Ask<QexIPLMCompConnectionService>(_adapter.Get(), IID_QexIPLMCompConnectionService);
    ASSERT_TRUE(connections);

    QexIPLMCompConnectionInstance* created = nullptr;
    ASSERT_EQ(connections->CreateConnection(QexPLMRepositoryName("TST"), QexString(), &created), S_OK);
    QexUloSR<QexIPLMCompConnectionInstance> instance;
    instance.Attach(created);
    EXPECT_NE(instance->IsConnected(), S_OK);
    QexPLMConnectionParameters* parameters = nullptr;
    EXPECT_EQ(instance->GetConnectionParameters(&parameters), S_OK);
    // Success does not imply a parameters object: a connection just created has none, so callers
    // must test the pointer as well as the result.
    EXPECT_EQ(parameters, nullptr);

    struct Case {
        QexPLMRepositoryName asked;
        int count;
    };
    // The null repository name acts as no filter and finds both the described PLM1 and the created
    // TST instance. PLM1 matches one, and an unknown name gives an empty list, still with S_OK.
    for (const Case& c : {Case{QexPLMRepositoryName::Null, 2}, Case{QexPLMRepositoryName("PLM1"), 1},
                          Case{QexPLMRepositoryName("JUX"), 0}}) {
        QexUloList<QexIPLMCompConnectionInstance> listed;
        EXPECT_EQ(connections->ListConnections(c.asked, listed), S_OK);
        EXPECT_EQ(listed.Size(), c.count) << c.asked.str();
    }

    QexUloList<QexIPLMCompConnectionInstance> all;
    connections->ListConnections(QexPLMRepositoryName::Null, all);
    ASSERT_EQ(all.Size(), 2);
    // Lists are indexed from 1. The described instance comes before the created one, so this entry
    // is the one carrying "PhysRepo.Id".
    EXPECT_TRUE(Ask<QexIPLMCompContentMngtInstance>(all[1], IID_QexIPLMCompContentMngtInstance));
    ASSERT_EQ(all[1]->GetConnectionParameters(&parameters), S_OK);
    QexUloSR<QexPLMConnectionParameters> held;
    // This time an object is returned, and its reference now belongs to the caller.
    held.Attach(parameters);
    QexUnicodeString id;
    EXPECT_EQ(held->GetParameterValue("PhysRepo.Id", &id), S_OK);
    EXPECT_EQ(id, "db");
}

TEST_F(QexPLMAdapterTest, ProvidersWithAndWithoutTheirConnection) {
    QexPLMAdapterTesting::Connection provider;
    provider.repository = "PLM1";
    provider.connected = false;
    QexPLMAdapterTesting::AddProvider(provider);
    provider.repository = "JUX";
    // The same description is reused under another name; the false argument yields a provider that
    // offers no connection interface, as the last check shows.
    QexPLMAdapterTesting::AddProvider(provider, false);
    const auto mgr = Ask<QexIPLMProviderMgr>(_adapter.Get(), IID_QexIPLMProviderMgr);
    QexUloList<QexIPLMProviderDesc> providers;
    ASSERT_EQ(mgr->ListProviderDescs(QexPLMRepositoryName::Null, providers), S_OK);
    ASSERT_EQ(providers.Size(), 2);

    const auto connection = Ask<QexIPLMProviderConnection>(providers[1], IID_QexIPLMProviderConnection);
    ASSERT_TRUE(connection);
    // Being able to reach the connection interface says nothing about its state: this provider
    // offers it while not connected.
    EXPECT_NE(connection->IsConnected(), S_OK);
    EXPECT_EQ(Ask<QexIPLMProviderDesc>(connection.Get(), IID_QexIPLMProviderDesc).Get(), providers[1]);
    EXPECT_FALSE(Ask<QexIPLMProviderConnection>(providers[2], IID_QexIPLMProviderConnection));
}

TEST_F(QexPLMAdapterTest, ProviderMetaDataRecordsSwitchAndMaskBuild) {
    QexPLMAdapterTesting::Connection provider;
    provider.repository = "PLM1";
    QexPLMAdapterTesting::AddProvider(provider);
    const auto mgr = Ask<QexIPLMProviderMgr>(_adapter.Get(), IID_QexIPLMProviderMgr);
    QexUloList<QexIPLMProviderDesc> providers;
    ASSERT_EQ(mgr->ListProviderDescs(QexPLMRepositoryName::Null, providers), S_OK);
    ASSERT_EQ(providers.Size(), 1);
    const auto metaData = Ask<QexIPLMMetaData>(providers[1], IID_QexIPLMMetaData);
    ASSERT_TRUE(metaData);
    EXPECT_EQ(Ask<QexIPLMProviderDesc>(metaData.Get(), IID_QexIPLMProviderDesc).Get(), providers[1]);

    // Drops whatever the setup recorded, so the exact comparison at the end sees only the four
    // calls made below.
    QexPLMAdapterTesting::ClearCalls();
    EXPECT_EQ(metaData->SwitchSecurityContext(nullptr), S_OK);
    EXPECT_EQ(metaData->BuildMaskForPackage("PLMCORE"), S_OK);
    // The failure is registered without the package argument that the recorded call shows, and it
    // still applies to the call for "Custo".
    QexPLMAdapterTesting::Fail("Provider(PLM1).BuildMaskForPackage", E_FAIL);
    QexPLMAdapterTesting::Fail("Provider(PLM1).SwitchSecurityContext", E_UNEXPECTED);
    EXPECT_EQ(metaData->BuildMaskForPackage("Custo"), E_FAIL);
    EXPECT_EQ(metaData->SwitchSecurityContext(nullptr), E_UNEXPECTED);
    // Calls made to fail are recorded like the successful ones, in the order they were made.
    EXPECT_EQ(QexPLMAdapterTesting::Calls(),
              (std::vector<std::string>{
                  "Provider(PLM1).SwitchSecurityContext", "Provider(PLM1).BuildMaskForPackage(PLMCORE)",
                  "Provider(PLM1).BuildMaskForPackage(Custo)", "Provider(PLM1).SwitchSecurityContext"}));
}

} // namespace
