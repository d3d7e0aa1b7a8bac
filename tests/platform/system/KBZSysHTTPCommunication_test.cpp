/*
 * Drives one HTTP connection object against a test server and checks the request the server saw,
 * the answer read back and the HRESULT of the steps. The fixture's Send runs a whole exchange in
 * the order the connection needs: URL, method, BeginRequest, headers, Write, EndRequest, then Read
 * until the end. Several tests call Send repeatedly on the same connection, so an exchange,
 * finished or failed, must leave it usable for the next. The call-order test needs no server,
 * because each call it makes is refused before a request has begun.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <qex/KBZSysHTTPCommunication.h>
#include <qex/QexUloSR.h>

#include <plmtest/PlmTestServer.h>

namespace {

class KBZSysHTTPCommunicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        connection.Attach(new KBZSysHTTPCommunication(0));
    }

    // Sends one request; the answer (all chunks joined) in body.
    HRESULT Send(const std::string& path, const char* method, const std::string& payload,
                 std::initializer_list<const char*> headers = {}) {
        const std::string url = server.Root() + path;
        HRESULT hr = connection->SetUrl(url.c_str());
        // Each step runs only while hr is still a success, so the first failure skips the rest,
        // the read loop included, and is what Send returns.
        if (SUCCEEDED(hr))
            hr = connection->SetMethod(method);
        if (SUCCEEDED(hr))
            hr = connection->BeginRequest();
        for (const char* line : headers)
            if (SUCCEEDED(hr))
                hr = connection->AddRequestHeaders(line, 0x40000000);
        if (SUCCEEDED(hr))
            hr = connection->Write(payload.data(), payload.size());
        if (SUCCEEDED(hr))
            hr = connection->EndRequest();
        body.clear();
        // Read marks the end of the answer with S_FALSE, which SUCCEEDED also accepts, so the loop
        // tests for it separately and turns it into S_OK. The caller owns each chunk and frees it
        // before either way out.
        while (SUCCEEDED(hr)) {
            char* chunk = nullptr;
            std::uint64_t length = 0;
            hr = connection->Read(chunk, length);
            if (chunk)
                body.append(chunk, length);
            std::free(chunk);
            if (hr == S_FALSE)
                return S_OK;
        }
        return hr;
    }

    PlmTestServer server;
    QexUloSR<KBZSysHTTPCommunication> connection;
    std::string body;
};

TEST_F(KBZSysHTTPCommunicationTest, PostsHeadersAndBodyAndReadsTheAnswer) {
    ASSERT_EQ(
        Send("/echo", "POST", "<q/>", {"Content-Type: application/xml; charset=UTF-8\r\n", "Accept: x\r\n"}),
        S_OK);
    EXPECT_EQ(body, "<q/>");
    EXPECT_EQ(connection->GetStatusCode(), 200);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/xml; charset=UTF-8");
    EXPECT_EQ(requests[0].Header("Accept"), "x");

    // The connection is reusable: a new request forgets the previous one.
    ASSERT_EQ(Send("/echo", "GET", ""), S_OK);
    EXPECT_EQ(body, "");
    EXPECT_NE(server.Requests().back().Header("Accept"), "x");
}

TEST_F(KBZSysHTTPCommunicationTest, FailsUnlessTheServerAnswers200) {
    // Success means exactly 200: 201 fails like the two error codes, although HTTP counts it as a
    // success.
    for (const char* path : {"/status/404", "/status/503", "/status/201"}) {
        EXPECT_EQ(Send(path, "GET", ""), E_FAIL) << path;
        char* chunk = nullptr;
        std::uint64_t length = 0;
        // A failed exchange leaves no answer to read, so Read is out of order here and chunk stays
        // null.
        EXPECT_EQ(connection->Read(chunk, length), E_UNEXPECTED) << path;
        EXPECT_EQ(chunk, nullptr);
    }
    // The status code can still be read after the failure; 201 belongs to the last path of the
    // loop.
    EXPECT_EQ(connection->GetStatusCode(), 201);
}

TEST_F(KBZSysHTTPCommunicationTest, RefusesHeaderLinesThatHoldALineBreak) {
    ASSERT_EQ(connection->SetUrl((server.Root() + "/echo").c_str()), S_OK);
    ASSERT_EQ(connection->SetMethod("POST"), S_OK);
    EXPECT_EQ(connection->AddRequestHeaders("Accept: a\r\n", 0), E_UNEXPECTED); // before BeginRequest
    ASSERT_EQ(connection->BeginRequest(), S_OK);
    // The only line break a header line may hold is the CR LF that closes it. A break further in
    // would start a second header, as the Cookie in the first text shows.
    for (const char* line :
         {"Accept: a\r\nCookie: x\r\n", "Accept: a\nb", "Accept\r: a", "no colon", ": v", ""})
        EXPECT_EQ(connection->AddRequestHeaders(line, 0), E_INVALIDARG) << line;
    EXPECT_EQ(connection->SetMethod("BREW"), E_INVALIDARG);
    EXPECT_EQ(connection->SetUrl(""), E_INVALIDARG);
}

TEST_F(KBZSysHTTPCommunicationTest, EachServerFaultFailsTheExchange) {
    struct Case {
        PlmTestServer::Fault fault;
        const char* name;
    };
    const Case cases[] = {
        {PlmTestServer::Fault::ServerError, "5xx"},
        {PlmTestServer::Fault::TruncateBody, "truncated"},
        {PlmTestServer::Fault::HoldAnswer, "time-out"},
        {PlmTestServer::Fault::RefuseConnection, "refused"},
    };
    // These limits bound the HoldAnswer case, which is expected to end by time-out.
    connection->SetTimeouts(2000, 300);
    for (const Case& c : cases) {
        server.SetFault(c.fault, 502);
        EXPECT_EQ(Send("/echo", "POST", "x"), E_FAIL) << c.name;
        server.Release();
    }
}

TEST(KBZSysHTTPCommunication, KeepsTheCallOrder) {
    QexUloSR<KBZSysHTTPCommunication> connection;
    connection.Attach(new KBZSysHTTPCommunication(0));
    EXPECT_EQ(connection->BeginRequest(), E_UNEXPECTED);
    EXPECT_EQ(connection->Write("x", 1), E_UNEXPECTED);
    EXPECT_EQ(connection->EndRequest(), E_UNEXPECTED);
    char* chunk = nullptr;
    std::uint64_t length = 0;
    EXPECT_EQ(connection->Read(chunk, length), E_UNEXPECTED);
}

} // namespace
