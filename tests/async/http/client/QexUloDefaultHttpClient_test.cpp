/*
 * Drives the client without a network: a scripted reply stands in for the transport, and tasks run
 * inline on the calling thread. Each test sets a reply with Answer, executes a request, then
 * inspects the response and the engine's record of logical tasks and posts. The inline switch, the
 * handler and the record belong to the engine and not to the fixture, so SetUp and TearDown have
 * to set and undo them around every test. Between them the tests separate three outcomes: a
 * request refused before anything is posted, an answer with any HTTP status, and no answer at all,
 * which is reported as 456.
 */
#include <gtest/gtest.h>

#include <string>

#include <qex/QexAsyncEngineTesting.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloSR.h>
#include <qex/QexUloUTF8String.h>

#include <havrel/QexUloDefaultHttpClient.h>
#include <havrel/QexUloHttpConstants.h>
#include <havrel/QexUloHttpGet.h>
#include <havrel/QexUloHttpPatch.h>
#include <havrel/QexUloHttpPost.h>
#include <havrel/QexUloHttpStringEntity.h>
#include <havrel/QexUloIOUtils.h>

namespace {

// Bound during static initialisation, before any test runs, so s() has to be usable that early.
const QexUloHttpConstants& k = QexUloHttpConstants::s();

// Each case scripts the server through the engine's injectable transport and runs tasks inline.
class QexUloDefaultHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        QexAsyncEngineTesting::SetInline(true);
        // The record outlives a single test; without clearing it, the checks for exactly one post
        // or for none would count requests of earlier tests.
        QexAsyncEngineTesting::ClearRecord();
        client.Attach(new QexUloDefaultHttpClient(7));
    }
    void TearDown() override {
        // The handler is global to the engine, so a reply left in place would answer requests of
        // tests that follow.
        QexAsyncEngineTesting::ResetTransport();
        QexAsyncEngineTesting::SetInline(false);
    }
    void Answer(QexAsyncEngineTesting::Reply reply) {
        // The reply is captured by value because the handler runs during Execute, after Answer and
        // its parameter are gone. The same reply serves every request until another handler is
        // set.
        QexAsyncEngineTesting::SetHandler(
            [reply](const QexAsyncHttpOutgoing&, const QexAsyncHttpReceiver&) { return reply; });
    }
    static std::string Body(QexUloHttpResponse& response) {
        QexUloSR<QexUloHttpEntity> entity;
        entity.Attach(response.GetEntity());
        // A missing entity gets its own text, so that it can't be mistaken for an entity with an
        // empty body, which gives "".
        if (!entity)
            return "<no entity>";
        QexIUloInputStream* raw = nullptr;
        entity->GetContent(raw);
        QexUloSR<QexIUloInputStream> stream;
        stream.Attach(raw);
        QexUloUTF8String text;
        QexUloIOUtils::ToString(stream.Get(), text);
        return std::string(text.View());
    }
    std::size_t Posts() const { return QexAsyncEngineTesting::GetRecord().posts.size(); }

    QexUloSR<QexUloDefaultHttpClient> client;
};

TEST_F(QexUloDefaultHttpClientTest, GetsTheAnswerAndItsStatus) {
    // The body arrives in two pieces, "hel" and "lo", and must come out joined as "hello".
    Answer({true, 200, {"Content-Type: text/plain"}, {"hel", "lo"}});
    QexUloSR<QexUloHttpGet> get;
    get.Attach(new QexUloHttpGet("http://127.0.0.1:1/thing?x=1"));
    ASSERT_EQ(get->AddHeader(k.Accept, "text/plain"), S_OK);
    QexUloHttpResponse* raw = nullptr;
    ASSERT_EQ(client->Execute(*get, raw), S_OK);
    QexUloSR<QexUloHttpResponse> response;
    response.Attach(raw);
    // The status line has no reason phrase, yet the space after the code remains before the line
    // break.
    EXPECT_EQ(response->GetStatusLine().ToString(), "HTTP/1.1 200 \r\n");
    EXPECT_EQ(Body(*response), "hello");

    // Declared with plain auto, so this is a copy of the record that later engine activity doesn't
    // change.
    const auto record = QexAsyncEngineTesting::GetRecord();
    ASSERT_EQ(record.logicalTasks.size(), 1u);
    EXPECT_EQ(record.logicalTasks[0].name, "HTTP_CLIENT");
    ASSERT_EQ(record.posts.size(), 1u);
    EXPECT_EQ(record.posts[0].method, QexAsyncHttpRequest::GET);
    EXPECT_EQ(record.posts[0].url, "http://127.0.0.1:1/thing?x=1");
    EXPECT_NE(std::find(record.posts[0].headers.begin(), record.posts[0].headers.end(), "Accept: text/plain"),
              record.posts[0].headers.end());
}

TEST_F(QexUloDefaultHttpClientTest, PostsTheEntityLabelledWithItsType) {
    Answer({true, 200, {}, {"{}"}});
    QexUloSR<QexUloHttpPost> post;
    post.Attach(new QexUloHttpPost("http://127.0.0.1:1/in"));
    QexUloSR<QexUloHttpStringEntity> entity;
    entity.Attach(new QexUloHttpStringEntity(QexUloUTF8String("{\"a\":1}"),
                                             QexUloHttpContentType::CreateApplicationJson()));
    post->SetEntity(entity.Get());
    QexUloHttpResponse* raw = nullptr;
    ASSERT_EQ(client->Execute(*post, raw), S_OK);
    // Execute hands the caller a reference. This test looks only at what was sent, so it gives the
    // reference back at once.
    raw->Release();
    const auto record = QexAsyncEngineTesting::GetRecord();
    ASSERT_EQ(record.posts.size(), 1u);
    // The entity's content type must reach the transport as a header although the test never adds
    // one to the request itself.
    EXPECT_EQ(record.posts[0].method, QexAsyncHttpRequest::POST);
    EXPECT_EQ(record.posts[0].body, "{\"a\":1}");
    EXPECT_NE(std::find(record.posts[0].headers.begin(), record.posts[0].headers.end(),
                        "Content-Type: application/json; charset=UTF-8"),
              record.posts[0].headers.end());
}

TEST_F(QexUloDefaultHttpClientTest, RefusesWhatItCannotSend) {
    QexCheckCapture checks;
    QexUloHttpResponse* raw = nullptr;

    QexUloSR<QexUloHttpGet> old;
    old.Attach(new QexUloHttpGet("http://127.0.0.1:1/"));
    // Requests start out as HTTP/1.1, so the older version has to be set explicitly to provoke the
    // refusal.
    old->SetProtocolVersion(QexUloHttpProtocolVersion(k.Http, 1, 0));
    EXPECT_EQ(client->Execute(*old, raw), E_INVALIDARG);

    QexUloSR<QexUloHttpPatch> patch;
    patch.Attach(new QexUloHttpPatch("http://127.0.0.1:1/"));
    // PATCH has a request class of its own, but the client refuses to execute it.
    EXPECT_EQ(client->Execute(*patch, raw), E_INVALIDARG);

    QexUloSR<QexUloHttpPost> octets;
    octets.Attach(new QexUloHttpPost("http://127.0.0.1:1/"));
    QexUloSR<QexUloHttpStringEntity> entity;
    // This is the same POST and entity class that the JSON test sends successfully;
    // application/octet-stream as the content type leads to the refusal.
    entity.Attach(new QexUloHttpStringEntity(QexUloUTF8String("x"),
                                             QexUloHttpContentType::CreateApplicationOctetStream()));
    octets->SetEntity(entity.Get());
    EXPECT_EQ(client->Execute(*octets, raw), E_INVALIDARG);

    QexUloSR<QexUloHttpGet> other;
    other.Attach(new QexUloHttpGet("http://127.0.0.1:1/"));
    other->SetServiceName("Other");
    // Drops failed checks noted by the three refusals above, so the single one counted below
    // belongs to the unknown service. That case also differs in its result, E_FAIL instead of
    // E_INVALIDARG.
    checks.Clear();
    EXPECT_EQ(client->Execute(*other, raw), E_FAIL);
    ASSERT_EQ(checks.Failed().size(), 1u);
    EXPECT_EQ(checks.Failed()[0].condition, "unknown service");

    // The same raw went through all four calls, so none of them produced a response and there is
    // nothing to release. The empty post record shows that each refusal came before the transport
    // was used.
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(Posts(), 0u);
}

TEST_F(QexUloDefaultHttpClientTest, AnErrorStatusIsAnAnswerWithATrace) {
    QexTraceCapture traces;
    Answer({true, 404, {}, {"not here"}});
    QexUloSR<QexUloHttpGet> get;
    get.Attach(new QexUloHttpGet("http://127.0.0.1:1/missing"));
    QexUloHttpResponse* raw = nullptr;
    ASSERT_EQ(client->Execute(*get, raw), S_OK);
    QexUloSR<QexUloHttpResponse> response;
    response.Attach(raw);
    EXPECT_EQ(response->GetStatusLine().GetStatusCode(), 404);
    EXPECT_EQ(Body(*response), "not here");
    // Other traces may be captured as well, so one match anywhere in the list is enough; the |=
    // keeps an earlier match when later traces differ.
    bool traced = false;
    for (const auto& t : traces.XmlTraces())
        traced |= t.topic == "HTTP" && t.level == "Error" && t.component == "ADP" &&
                  t.text == "HttpCallback::OnTaskCompleted - Request execution failed - http error code: 404";
    EXPECT_TRUE(traced);
}

TEST_F(QexUloDefaultHttpClientTest, NoAnswerGives456AndAnEmptyBody) {
    // The leading false marks the request as unanswered, unlike the true in the other scripts. The
    // client then supplies status 456 itself, since the script holds only 0.
    Answer({false, 0, {}, {}});
    QexUloSR<QexUloHttpGet> get;
    get.Attach(new QexUloHttpGet("http://127.0.0.1:1/"));
    // One request object is executed three times with only its service name changed. All three
    // names are accepted, in contrast to "Other", which is refused as an unknown service.
    for (const char* service : {"NotDefined", "Quillmere", "VisuService"}) {
        get->SetServiceName(service);
        QexUloHttpResponse* raw = nullptr;
        ASSERT_EQ(client->Execute(*get, raw), S_OK) << service;
        QexUloSR<QexUloHttpResponse> response;
        response.Attach(raw);
        EXPECT_EQ(response->GetStatusLine().GetStatusCode(), 456) << service;
        EXPECT_EQ(Body(*response), "") << service;
    }
}

} // namespace
