/*
 * Sends requests through the HTTP client to a server running in the same test and checks both what
 * the server received and what the client hands back. The fixture starts the server before it
 * creates the client, and its Execute helper leaves the outcome of one call in status and body for
 * the test to compare. A truncated, held or refused answer still yields S_OK with status 456, so
 * such trouble shows in the status and not in the HRESULT.
 */
#include <gtest/gtest.h>

#include <string>

#include <qex/QexAsyncTasksManager.h>
#include <qex/QexUloSR.h>
#include <qex/QexUloUTF8String.h>

#include <havrel/QexUloDefaultHttpClient.h>
#include <havrel/QexUloHttpConstants.h>
#include <havrel/QexUloHttpGet.h>
#include <havrel/QexUloHttpPost.h>
#include <havrel/QexUloHttpStringEntity.h>
#include <havrel/QexUloIOUtils.h>

#include <plmtest/PlmTestServer.h>

namespace {

// The client end to end: the engine's workers, its libcurl transport and the loopback server.
class QexUloDefaultHttpClientLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        client.Attach(new QexUloDefaultHttpClient(0));
    }
    // status and body of the response, or the failure of Execute.
    HRESULT Execute(QexUloHttpRequest& request) {
        QexUloHttpResponse* raw = nullptr;
        const HRESULT hr = client->Execute(request, raw);
        // The response is attached before hr is examined, so whatever Execute put into raw is
        // released on the failing path too. On failure status and body keep the values of the
        // previous call.
        QexUloSR<QexUloHttpResponse> response;
        response.Attach(raw);
        if (FAILED(hr))
            return hr;
        status = response->GetStatusLine().GetStatusCode();
        QexUloSR<QexUloHttpEntity> entity;
        entity.Attach(response->GetEntity());
        QexIUloInputStream* content = nullptr;
        entity->GetContent(content);
        QexUloSR<QexIUloInputStream> stream;
        stream.Attach(content);
        QexUloUTF8String text;
        QexUloIOUtils::ToString(stream.Get(), text);
        body = std::string(text.View());
        return hr;
    }

    // Members are destroyed in reverse order, so the client is released while the server object
    // still exists.
    PlmTestServer server;
    QexUloSR<QexUloDefaultHttpClient> client;
    int status = 0;
    std::string body;
};

TEST_F(QexUloDefaultHttpClientLoopbackTest, PostsAndReadsBack) {
    QexUloSR<QexUloHttpPost> post;
    post.Attach(new QexUloHttpPost(QexUnicodeString(server.Root() + "/echo")));
    QexUloSR<QexUloHttpStringEntity> entity;
    entity.Attach(new QexUloHttpStringEntity(QexUnicodeString("<a>é</a>")));
    // The type is built from its parts because the ready-made CreateTextXml carries ISO-8859-1,
    // while this body is read back as UTF-8.
    QexUloHttpContentType xml = QexUloHttpContentType::CreateNull();
    ASSERT_EQ(
        QexUloHttpContentType::Create(QexUloHttpConstants::s().TextXml, QexUloHttpConstants::s().Utf8, xml),
        S_OK);
    entity->SetContentType(QexUloHttpHeader(QexUloHttpConstants::s().ContentType, xml.ToString()));
    post->SetEntity(entity.Get());
    ASSERT_EQ(Execute(*post), S_OK);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(body, "<a>é</a>");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Header("Content-Type"), "text/xml; charset=UTF-8");
    EXPECT_EQ(server.Requests()[0].method, "POST");
}

TEST_F(QexUloDefaultHttpClientLoopbackTest, StatusesAndFaultsReachTheResponse) {
    struct Case {
        const char* path;
        PlmTestServer::Fault fault;
        int status;
        const char* body;
    };
    const Case cases[] = {
        {"/status/404", PlmTestServer::Fault::None, 404, "status 404"},
        {"/echo", PlmTestServer::Fault::ServerError, 503, "<html><body>server error</body></html>"},
        {"/echo", PlmTestServer::Fault::TruncateBody, 456, ""},
        {"/echo", PlmTestServer::Fault::HoldAnswer, 456, ""},
        {"/echo", PlmTestServer::Fault::RefuseConnection, 456, ""},
    };
    QexAsyncTasksManager::GetInstance()->SetTimeouts(2000, 400);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The 503 is passed in every case but shows only with ServerError; the first case, without
        // a fault, gets its 404 from the path.
        server.SetFault(cases[i].fault, 503);
        QexUloSR<QexUloHttpGet> get;
        get.Attach(new QexUloHttpGet(QexUnicodeString(server.Root() + cases[i].path)));
        EXPECT_EQ(Execute(*get), S_OK) << i;
        // Release comes after Execute has returned, so in the HoldAnswer case the client has to
        // give up by itself.
        server.Release();
        EXPECT_EQ(status, cases[i].status) << i;
        EXPECT_EQ(body, cases[i].body) << i;
    }
    // The manager is reached through a shared instance, so the short timeouts would otherwise
    // carry over into later tests. The loop uses only EXPECT checks, so a failing case still gets
    // here.
    QexAsyncTasksManager::GetInstance()->SetTimeouts(10000, 120000);
}

} // namespace
