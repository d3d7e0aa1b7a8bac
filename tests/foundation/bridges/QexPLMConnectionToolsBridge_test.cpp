/*
 * Checks the process-wide connection tools object against simulated adapter connections. Tests add
 * instances to the adapter, then ask the bridge how many are connected and whether a repository
 * is. The first count expects a start without instances.
 */
#include "AdapterFixture.h"

#include <havrel/QexPLMConnectionToolsBridge.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexIIVDConnectionTools.h>
#include <qex/QexUnicodeString.h>

namespace {

// The object comes back as an untyped pointer, so the cast must name the interface it was handed
// out as.
QexIIVDConnectionTools& Bridge() {
    void* tools = nullptr;
    GetPLMConnectionTools(&tools);
    return *static_cast<QexIIVDConnectionTools*>(tools);
}

QexPLMAdapterTesting::Connection Conn(const char* repository, bool connected) {
    QexPLMAdapterTesting::Connection c;
    c.repository = repository;
    c.connected = connected;
    return c;
}

using QexPLMConnectionToolsBridgeTest = AdapterFixture;

TEST_F(QexPLMConnectionToolsBridgeTest, OneObjectForTheProcess) {
    void* first = nullptr;
    void* second = nullptr;
    GetPLMConnectionTools(&first);
    GetPLMConnectionTools(&second);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(first, second);
}

TEST_F(QexPLMConnectionToolsBridgeTest, CountsConnectedInstancesOfAllRepositories) {
    EXPECT_EQ(Bridge().GetNumberOfConnectedInstances(), 0);
    QexPLMAdapterTesting::AddInstance(Conn("PLM1", true));
    QexPLMAdapterTesting::AddInstance(Conn("PLM1", false));
    QexPLMAdapterTesting::AddInstance(Conn("JUX", true));
    EXPECT_EQ(Bridge().GetNumberOfConnectedInstances(), 2);
    // Holds only with exactly one connected instance in the repository: the disconnected PLM1
    // entry does not count, but a second connected one turns the answer to false.
    EXPECT_TRUE(Bridge().IsConnectedTo("PLM1"));
    EXPECT_TRUE(Bridge().IsConnectedTo("JUX"));
    EXPECT_FALSE(Bridge().IsConnectedTo("TST"));
    QexPLMAdapterTesting::AddInstance(Conn("PLM1", true));
    EXPECT_FALSE(Bridge().IsConnectedTo("PLM1")) << "two instances are connected";
}

TEST_F(QexPLMConnectionToolsBridgeTest, ConnectionsThatCannotBeListedCountZero) {
    QexPLMAdapterTesting::AddInstance(Conn("PLM1", true));
    // One instance is connected, so the 0 below comes from the failed listing, which must also be
    // reported.
    QexPLMAdapterTesting::Fail("ConnectionService.ListConnections", E_NOTIMPL);
    QexCheckCapture checks;
    EXPECT_EQ(Bridge().GetNumberOfConnectedInstances(), 0);
    ASSERT_FALSE(checks.Failed().empty());
    EXPECT_NE(checks.Failed().back().file.find("QexPLMConnectionToolsBridge"), std::string::npos);
}

} // namespace
