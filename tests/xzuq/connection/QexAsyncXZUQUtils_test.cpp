/*
 * Checks how the address, repository, identifier and cookie of the connected PLM provider become
 * the current session of the asynchronous services. Scripted connections stand in for the adapter:
 * UpdateConnectionParameters picks the single connected one, builds the server address from its
 * environment parameters and looks up the cookie for that address. The outcome is read back from
 * the session, the process monitor's records and the traces. These are process-wide, so the
 * fixture clears them before each test. The last test covers the cookie store by itself.
 */
#include <havrel/QexAsyncXZUQUtils.h>

#include <AdapterFixture.h>
#include <gtest/gtest.h>

#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexPLMComponentServices.h>
#include <qex/QexAsyncProcessMonitorTesting.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexSysCookies.h>
#include <qex/QexSysCookiesTesting.h>
#include <qex/QexTraceCapture.h>

namespace {

using Connection = QexPLMAdapterTesting::Connection;

class Utils : public AdapterFixture {
protected:
    void SetUp() override {
        AdapterFixture::SetUp();
        QexIvdAsyncServices::ClearSessions();
        QexAsyncProcessMonitorTesting::Clear();
        QexSysCookiesTesting::Clear();
    }
    // Describes a connection complete enough to be handed over. It gives no protocol and no URI,
    // so the defaults apply unless a test adds them.
    static Connection Plm1(bool connected = true) {
        Connection c;
        c.repository = "PLM1";
        c.connected = connected;
        c.identifier = "id-1";
        c.parameters = {{"Environment.ServerName", "srv"}, {"Environment.ServerPort", "8080"}};
        return c;
    }
};

TEST_F(Utils, HandsTheAddressAndCookieOfTheConnectedProvider) {
    QexPLMAdapterTesting::AddInstance(Plm1());
    // The second instance is not connected and must not count, otherwise the call would fail as it
    // does for several providers.
    QexPLMAdapterTesting::AddInstance(Plm1(false));
    // The cookie is set under another path than the session's address. It is still found, because
    // cookies are kept for the server root, here scheme, host and port.
    ASSERT_TRUE(QexSysSetCookie("http://srv:8080/anything", "JSESSIONID", "secret-value"));
    QexTraceCapture traces;
    EXPECT_EQ(QexAsyncXZUQUtils::UpdateConnectionParameters(), S_OK);
    QexIvdAsyncServices::Session session;
    ASSERT_TRUE(QexIvdAsyncServices::GetCurrentSession(session));
    // Protocol and path are the defaults: with no Environment.ServerProtocol the address starts
    // with http, and with no Environment.URI it ends in ovandel/.
    EXPECT_EQ(session.address, "http://srv:8080/ovandel/");
    EXPECT_EQ(session.repository, "PLM1");
    EXPECT_EQ(session.cookie, "JSESSIONID=secret-value");
    EXPECT_EQ(session.id, QexBinary("id-1", 4));
    const auto records = QexAsyncProcessMonitorTesting::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].code, 0x101u);
    EXPECT_EQ(records[0].text,
              "QexAsyncXZUQUtils::UpdateConnectionParameters - connection parameters retrieved, status: 0");
    // The cookie's value must not appear in a trace, whatever its level. The Info trace about
    // plain http is expected here because the address is not https; the https test below expects
    // no trace at all.
    bool told = false;
    for (const auto& record : traces.XmlTraces()) {
        EXPECT_EQ(record.text.find("secret-value"), std::string::npos);
        told = told || (record.level == "Info" && record.text.find("plain http") != std::string::npos);
    }
    EXPECT_TRUE(told);
}

TEST_F(Utils, GivenProtocolAndUriAreUsed) {
    Connection c = Plm1();
    c.parameters.push_back({"Environment.ServerProtocol", "https"});
    c.parameters.push_back({"Environment.URI", "root"});
    QexPLMAdapterTesting::AddInstance(c);
    QexTraceCapture traces;
    EXPECT_EQ(QexAsyncXZUQUtils::UpdateConnectionParameters(), S_OK);
    QexIvdAsyncServices::Session session;
    ASSERT_TRUE(QexIvdAsyncServices::GetCurrentSession(session));
    EXPECT_EQ(session.address, "https://srv:8080/root/");
    // No cookie was set for this server, and the call succeeds all the same: the cookie is
    // optional, unlike the identifier and the port in the test of refused instances.
    EXPECT_TRUE(session.cookie.empty());
    EXPECT_TRUE(traces.XmlTraces().empty());
}

TEST_F(Utils, SeveralConnectedProvidersHandNothingOver) {
    // With more than one connected provider there is no telling which one is meant, so the call
    // fails and leaves no session. Both states are reset on each round, so that exactly one
    // monitor record belongs to the round's call.
    for (int n : {2, 3}) {
        QexPLMAdapterTesting::Reset();
        QexAsyncProcessMonitorTesting::Clear();
        for (int i = 0; i < n; ++i)
            QexPLMAdapterTesting::AddInstance(Plm1());
        EXPECT_EQ(QexAsyncXZUQUtils::UpdateConnectionParameters(), E_FAIL) << n;
        QexIvdAsyncServices::Session session;
        EXPECT_FALSE(QexIvdAsyncServices::GetCurrentSession(session));
        const auto records = QexAsyncProcessMonitorTesting::Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].text, "Several providers are connected");
    }
    // No provider at all is a failure too, so exactly one connected instance is needed.
    QexPLMAdapterTesting::Reset();
    EXPECT_EQ(QexAsyncXZUQUtils::UpdateConnectionParameters(), E_FAIL);
}

TEST_F(Utils, RefusedInstancesAndReads) {
    EXPECT_EQ(QexAsyncXZUQUtils::UpdateConnectionParameters(nullptr), E_INVALIDARG);
    // Two connected instances, each lacking one thing: the first its identifier, the second its
    // port. They are passed in one by one, which goes round the choice of a single provider.
    Connection noId = Plm1();
    noId.identifier.clear();
    Connection noPort = Plm1();
    noPort.parameters = {{"Environment.ServerName", "srv"}};
    QexPLMAdapterTesting::AddInstance(noId);
    QexPLMAdapterTesting::AddInstance(noPort);
    const QexUloSR<QexIPLMCompConnectionService> service = QexPLMComponentServices::GetConnectionService();
    ASSERT_TRUE(service);
    QexUloList<QexIPLMCompConnectionInstance> instances;
    ASSERT_EQ(service->ListConnections(QexPLMRepositoryName::Null, instances), S_OK);
    // The list counts from 1, so instances[1] is the one without an identifier and instances[2]
    // the one without a port.
    ASSERT_EQ(instances.Size(), 2);
    EXPECT_EQ(QexAsyncXZUQUtils::UpdateConnectionParameters(instances[1]), E_FAIL);
    EXPECT_TRUE(FAILED(QexAsyncXZUQUtils::UpdateConnectionParameters(instances[2])));
    // An empty identifier gave E_FAIL above. When reading the identifier itself fails, the caller
    // must get that error code unchanged.
    QexPLMAdapterTesting::Fail("Instance#1.GetIdentifier", E_OUTOFMEMORY);
    EXPECT_EQ(QexAsyncXZUQUtils::UpdateConnectionParameters(instances[1]), E_OUTOFMEMORY);
    QexIvdAsyncServices::Session session;
    EXPECT_FALSE(QexIvdAsyncServices::GetCurrentSession(session));
}

TEST_F(Utils, WithoutTheAdaptersServicesNothingIsHandedOver) {
    QexPLMAdapterTesting::AddInstance(Plm1());
    // The instance added above is connected, so the failure comes from this answer alone: the
    // adapter's services are refused, which shows as a failed check, and no provider connection is
    // handed out either.
    QexIvdLimitedAccessCtrlTesting::SetAnswer(E_FAIL);
    QexCheckCapture checks;
    EXPECT_EQ(QexAsyncXZUQUtils::UpdateConnectionParameters(), E_FAIL);
    EXPECT_FALSE(checks.Failed().empty());
    EXPECT_FALSE(QexAsyncXZUQUtils::GetCurrentProviderConnection());
}

TEST_F(Utils, CurrentProviderConnection) {
    EXPECT_FALSE(QexAsyncXZUQUtils::GetCurrentProviderConnection());
    // Ready but not connected. Such an instance is enough once a provider is there for its
    // repository, but yields nothing before that.
    Connection ready = Plm1(false);
    ready.ready = true;
    QexPLMAdapterTesting::AddInstance(ready);
    EXPECT_FALSE(QexAsyncXZUQUtils::GetCurrentProviderConnection());
    QexPLMAdapterTesting::AddProvider(Plm1());
    EXPECT_TRUE(QexAsyncXZUQUtils::GetCurrentProviderConnection());

    QexPLMAdapterTesting::Reset();
    // Neither connected nor, unlike the one above, marked ready: the provider for its repository
    // does not make up for that.
    QexPLMAdapterTesting::AddInstance(Plm1(false));
    QexPLMAdapterTesting::AddProvider(Plm1());
    EXPECT_FALSE(QexAsyncXZUQUtils::GetCurrentProviderConnection());
    // A connected instance of another repository. The PLM1 provider does not serve it, so the
    // result stays empty until a PLMxT provider is added: instance and provider have to agree on
    // the repository.
    Connection plmxt = Plm1();
    plmxt.repository = "PLMxT";
    QexPLMAdapterTesting::AddInstance(plmxt);
    EXPECT_FALSE(QexAsyncXZUQUtils::GetCurrentProviderConnection());
    QexPLMAdapterTesting::AddProvider(plmxt);
    EXPECT_TRUE(QexAsyncXZUQUtils::GetCurrentProviderConnection());
}

TEST(QexSysCookies, KeepsCookiesPerServerRoot) {
    QexSysCookiesTesting::Clear();
    EXPECT_EQ(QexSysGetCookie("http://h:1/x"), nullptr);
    EXPECT_TRUE(QexSysSetCookie("http://h:1/a", "a", "1"));
    EXPECT_TRUE(QexSysSetCookie("http://h:1/b", "b", "2"));
    // Same root as the two above, although it has no path, so the value of "a" is replaced and not
    // added a second time.
    EXPECT_TRUE(QexSysSetCookie("http://h:1", "a", "3"));
    // A line break in the value would end the cookie header early and turn the rest into a header
    // of its own, and an equals sign in the name would move the border between name and value.
    // Both are refused, and so is an empty URL.
    EXPECT_FALSE(QexSysSetCookie("http://h:1", "c", "x\r\nInjected: 1"));
    EXPECT_FALSE(QexSysSetCookie("http://h:1", "c=d", "x"));
    EXPECT_FALSE(QexSysSetCookie("", "c", "x"));
    // A null name asks for all cookies of the root, joined by "; " as in a Cookie header. Giving a
    // name returns that pair only.
    char* all = QexSysGetCookie("http://h:1/ovandel/", nullptr, 3);
    ASSERT_NE(all, nullptr);
    EXPECT_STREQ(all, "a=3; b=2");
    // The text is allocated for the caller, who has to give it back with free, not delete.
    std::free(all);
    char* one = QexSysGetCookie("http://h:1/", "b", 3);
    ASSERT_NE(one, nullptr);
    EXPECT_STREQ(one, "b=2");
    std::free(one);
    // Another port is another root, so nothing set for port 1 is seen here.
    EXPECT_EQ(QexSysGetCookie("http://h:2/"), nullptr);
    EXPECT_EQ(QexSysGetCookie("http://h:1/", "none"), nullptr);
}

} // namespace
