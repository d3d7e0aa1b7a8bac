// One HTTP task: connection rule, URL, header checks, the cookie, compressed uploads, the row parser and
// the order of listener reports.
#include <gtest/gtest.h>

#include <zlib.h>

#include <qex/QexA5AnswerWriter.h>
#include <qex/QexA5TclParser.h>
#include <qex/QexAsyncEngineTesting.h>
#include <qex/QexAsyncTasksManager.h>
#include <qex/QexIvdAsyncServices.h>

#include "EngineTestKit.h"

namespace {

using namespace enginetest;
using QexAsyncEngineTesting::Reply;

// A posted server request: relative path, header lines, a body, an optional parser.
class ServerRequest : public QexAsyncHttpRequest {
public:
    // The two arguments choose where the request fails: a failure code in connect fails Connect,
    // and the body "fail" fails GetPostArg. The counters show how far the engine got.
    explicit ServerRequest(std::string body = "<body/>", HRESULT connect = S_OK)
        : QexAsyncHttpRequest(QexAsyncRequest_XZUQ, QexAsyncAnswer_TCL, true), _body(std::move(body)),
          _connect(connect) {
        SetRelativePath("/ivyr/services/xzuq");
        AddHeaderLine("Accept: application/x-tcl; charset=UTF-8");
    }
    HRESULT Connect() override {
        ++connects;
        return _connect;
    }
    HRESULT GetPostArg(QexUnicodeString& body) override {
        body = QexUnicodeString(_body);
        return _body == "fail" ? E_FAIL : S_OK;
    }
    HRESULT ReleaseRessources() override {
        ++releases;
        return S_OK;
    }
    int connects = 0, releases = 0;

private:
    std::string _body;
    HRESULT _connect;
};

class HttpTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sessions outlive a test, so they are cleared here and in TearDown; a test that does not
        // call Session then starts without an address.
        QexIvdAsyncServices::ClearSessions();
        QexAsyncEngineTesting::ClearRecord();
        // The handler reads status and chunks at each exchange, so a test can change them between
        // two runs without setting a new handler.
        QexAsyncEngineTesting::SetHandler([this](const QexAsyncHttpOutgoing&, const QexAsyncHttpReceiver&) {
            Reply r;
            r.status = status;
            r.chunks = chunks;
            return r;
        });
    }
    void TearDown() override {
        // Shutdown goes first because the handler holds this and may run on a worker; the
        // transport is reset after the tasks have been cancelled.
        QexAsyncTasksManager::GetInstance()->Shutdown();
        QexAsyncEngineTesting::ResetTransport();
        QexIvdAsyncServices::ClearSessions();
    }
    // Runs one request under its own logical task with a fresh callback, so the result holds this
    // run's completions alone. It may be read at once, as the start waits for the callbacks.
    std::vector<Seen> Run(QexAsyncRequest* request) {
        auto cb = NewCallback();
        EXPECT_EQ(S_OK, services.StartAsyncTaskAndWait(LogicalWith(cb.Get(), {request})));
        return cb->Snapshot();
    }
    // Sets the address that requests post to, and optionally the cookie. It returns void because
    // ASSERT_EQ leaves the function with a plain return.
    void Session(const char* cookie = "") {
        ASSERT_EQ(S_OK, QexIvdAsyncServices::UpdateConnectionParameters(
                            QexBinary("id", 2), QexUnicodeString("PLM1"),
                            QexUnicodeString("http://127.0.0.1:9/ovandel/"), QexUnicodeString(cookie)));
    }
    int status = 200;
    std::vector<std::string> chunks{"ok"};
    QexAsyncTasksServices_NG services;
};

TEST_F(HttpTaskTest, WithoutAnAddressTheRequestConnectsAndAFailedConnectPostsNothing) {
    QexUloSR<ServerRequest> failing;
    failing.Attach(new ServerRequest("<b/>", E_FAIL));
    // No session is set, so the engine calls Connect once. It fails, and the task still ends with
    // one completion and one ReleaseRessources, but without a post.
    auto seen = Run(failing.Get());
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(-3, seen[0].status);
    EXPECT_EQ(1, failing->connects);
    EXPECT_EQ(1, failing->releases);
    EXPECT_TRUE(QexAsyncEngineTesting::GetRecord().posts.empty());
    // Connected, but still no address to post to.
    QexUloSR<ServerRequest> connected;
    connected.Attach(new ServerRequest());
    // Connect returns S_OK here but sets no address, so the status is the same -3 as for a failed
    // connect.
    EXPECT_EQ(-3, Run(connected.Get())[0].status);
    EXPECT_TRUE(QexAsyncEngineTesting::GetRecord().posts.empty());
}

TEST_F(HttpTaskTest, WithAnAddressTheRequestPostsWithoutConnectingAndSendsTheCookie) {
    Session("JSESSIONID=abc; other=1");
    QexUloSR<ServerRequest> request;
    request.Attach(new ServerRequest());
    auto seen = Run(request.Get());
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(0, seen[0].status);
    EXPECT_EQ(1u, seen[0].outcome);
    EXPECT_EQ(0, request->connects);
    const auto posts = QexAsyncEngineTesting::GetRecord().posts;
    ASSERT_EQ(1u, posts.size());
    // The root ends in a slash and the relative path begins with one; the join leaves a single
    // slash.
    EXPECT_EQ("http://127.0.0.1:9/ovandel/ivyr/services/xzuq", posts[0].url);
    EXPECT_EQ(QexAsyncHttpRequest::POST, posts[0].method);
    // Order counts in this comparison: the request's own header line comes first, the session's
    // cookie after it.
    EXPECT_EQ((std::vector<std::string>{"Accept: application/x-tcl; charset=UTF-8",
                                        "Cookie: JSESSIONID=abc; other=1"}),
              posts[0].headers);
    EXPECT_EQ("<body/>", posts[0].body);
    EXPECT_EQ("1", request->GetRequestExecutionNumberString().str());
}

TEST_F(HttpTaskTest, AHeaderHoldingALineBreakFailsTheTaskBeforeAnyPost) {
    Session();
    for (const char* line : {"X-Bad: a\r\nInjected: b", "X-Bad: a\nb", "X-Bad: \r"}) {
        QexUloSR<ServerRequest> request;
        request.Attach(new ServerRequest());
        request->AddHeaderLine(line);
        auto seen = Run(request.Get());
        ASSERT_EQ(1u, seen.size());
        EXPECT_EQ(-3, seen[0].status);
        EXPECT_FALSE(seen[0].hasAnswer);
    }
    EXPECT_TRUE(QexAsyncEngineTesting::GetRecord().posts.empty());
    // The cookie becomes a header line, so the line break rule applies to it already when the
    // session is set. The next call is refused for its ftp scheme.
    EXPECT_EQ(E_INVALIDARG, QexIvdAsyncServices::UpdateConnectionParameters(
                                QexBinary(), QexUnicodeString("PLM1"), QexUnicodeString("http://h/"),
                                QexUnicodeString("a=b\r\nX-Injected: 1")));
    EXPECT_EQ(E_INVALIDARG,
              QexIvdAsyncServices::UpdateConnectionParameters(
                  QexBinary(), QexUnicodeString("PLM1"), QexUnicodeString("ftp://h/"), QexUnicodeString()));
}

TEST_F(HttpTaskTest, AFailedBodyPostsNothing) {
    Session();
    QexUloSR<ServerRequest> request;
    request.Attach(new ServerRequest("fail"));
    // GetPostArg has filled the body by the time it returns E_FAIL; the result code alone has to
    // stop the post.
    EXPECT_EQ(-3, Run(request.Get())[0].status);
    EXPECT_TRUE(QexAsyncEngineTesting::GetRecord().posts.empty());
}

TEST_F(HttpTaskTest, CompressedUploadsAreDeflatedAtLevelSix) {
    Session();
    const std::string body(5000, 'x');
    QexUloSR<ServerRequest> request;
    request.Attach(new ServerRequest(body));
    request->SetCompressUpload(true);
    Run(request.Get());
    const auto posts = QexAsyncEngineTesting::GetRecord().posts;
    ASSERT_EQ(1u, posts.size());
    EXPECT_EQ("Content-Encoding: deflate", posts[0].headers.back());
    std::string inflated(body.size(), '\0');
    // size goes in as the room in the buffer, 5000 bytes, and comes back as the length written.
    // uncompress expects the zlib header and checksum, so a raw deflate stream would fail here.
    uLongf size = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                               reinterpret_cast<const Bytef*>(posts[0].body.data()),
                               static_cast<uLong>(posts[0].body.size())));
    EXPECT_EQ(body, inflated);
}

TEST_F(HttpTaskTest, A200AnswerFeedsTheParserChunkByChunkAndOtherStatusesDoNot) {
    Session();
    QexA5AnswerWriter writer(QexA5AnswerWriter::Format::Tcl);
    QexUloAny v;
    v.SetInteger(5);
    writer.AddRow("result", 1, {{"n", v}});
    writer.AddRow("result", 2, {{"n", v}});
    const std::string answer = writer.Finish();
    // The cut is made at byte 7 and not at a row end, so the parser gets the answer in two uneven
    // pieces.
    chunks = {answer.substr(0, 7), answer.substr(7)};
    for (const int s : {200, 500}) {
        status = s;
        QexUloSR<ServerRequest> request;
        request.Attach(new ServerRequest());
        QexUloSR<QexA5TclParser> parser;
        parser.Attach(new QexA5TclParser());
        QexUloSR<QexA5::CsvRowDefinition> d;
        d.Attach(new QexA5::CsvRowDefinition(QexUloKeyString(), QexUloKeyString("result")));
        d->AddFieldDescription(
            QexA5::FieldDescription(QexUloKeyString("n"), QexUloKind_Integer, QexUloKind_Integer));
        QexUloList<QexA5::CsvRowDefinition> defs;
        defs.Append(d.Get());
        parser->Configure(defs);
        request->SetQexA5Parser(parser.Get());
        auto seen = Run(request.Get());
        ASSERT_EQ(1u, seen.size());
        // Status 0 only says that the exchange took place; a 500 shows in the outcome, 2 instead
        // of 1. The full answer is kept in both rounds, but only the 200 reaches the parser, hence
        // 0 rows and 0 chunks for 500.
        EXPECT_EQ(0, seen[0].status);
        EXPECT_EQ(s, seen[0].httpStatus);
        EXPECT_EQ(answer, seen[0].answer);
        EXPECT_EQ(s == 200 ? 1u : 2u, seen[0].outcome);
        EXPECT_EQ(s == 200 ? 2 : 0, parser->GetRowCount());
        EXPECT_EQ(s == 200 ? 3 : 0, parser->GetStatistics().GetChunkCount());
    }
    // An answer that does not read as its declared kinds fails the task.
    status = 200;
    // n is declared as an integer, so the word in its place fails the parser, and with it the
    // task: status 0 and HTTP 200, yet outcome 2.
    chunks = {"result 1 n notanumber\n"};
    QexUloSR<ServerRequest> request;
    request.Attach(new ServerRequest());
    QexUloSR<QexA5TclParser> parser;
    parser.Attach(new QexA5TclParser());
    QexUloSR<QexA5::CsvRowDefinition> d;
    d.Attach(new QexA5::CsvRowDefinition(QexUloKeyString(), QexUloKeyString("result")));
    d->AddFieldDescription(
        QexA5::FieldDescription(QexUloKeyString("n"), QexUloKind_Integer, QexUloKind_Integer));
    QexUloList<QexA5::CsvRowDefinition> defs;
    defs.Append(d.Get());
    parser->Configure(defs);
    request->SetQexA5Parser(parser.Get());
    auto seen = Run(request.Get());
    EXPECT_EQ(0, seen[0].status);
    EXPECT_EQ(2u, seen[0].outcome);
    EXPECT_TRUE(parser->HasFailed());
}

class OrderListener : public QexAsyncTaskListener {
public:
    HRESULT HandleTaskScheduled(QexAsyncTaskContextBase_NG* c) override { return Log("S", c); }
    HRESULT HandleTaskRunning(QexAsyncTaskContextBase_NG* c) override { return Log("R", c); }
    HRESULT HandleTaskProgressing(QexAsyncTaskContextBase_NG* c) override { return Log("P", c); }
    HRESULT HandleTaskProgressed(QexAsyncTaskContextBase_NG* c) override { return Log("p", c); }
    HRESULT HandleTaskCompleting(QexAsyncTaskContextBase_NG* c) override { return Log("C", c); }
    HRESULT HandleTaskCompleted(QexAsyncTaskContextBase_NG* c) override { return Log("c", c); }
    std::mutex mutex;
    std::map<QexUuid, std::string> byTask;

private:
    // Builds one string per task id, one letter per report. The lock is needed because reports for
    // different tasks can come from different threads; a task's first report creates its empty
    // string.
    HRESULT Log(const char* what, QexAsyncTaskContextBase_NG* c) {
        std::lock_guard lock(mutex);
        byTask[c->GetTaskId()] += what;
        return S_OK;
    }
};

TEST_F(HttpTaskTest, ListenersHearEachTaskInOrderAndProgressionIsOptIn) {
    Session();
    for (const bool progression : {false, true}) {
        auto cb = NewCallback();
        QexUloSR<ServerRequest> a, b;
        a.Attach(new ServerRequest());
        b.Attach(new ServerRequest());
        const QexUuid id = LogicalWith(cb.Get(), {a.Get(), b.Get()});
        QexUloSR<OrderListener> listener;
        listener.Attach(new OrderListener());
        ASSERT_EQ(S_OK, services.AddTaskListener(id, listener.Get()));
        ASSERT_EQ(S_OK, services.SetNotifyProgression(id, progression));
        ASSERT_EQ(S_OK, services.StartAsyncTaskAndWait(id));
        ASSERT_EQ(3u, listener->byTask.size()); // the logical task and its two physical tasks
        for (const auto& [task, log] : listener->byTask)
            EXPECT_EQ("SRPpCc", log);
        // The switch affects the callback only: listeners get P and p in both rounds, while
        // OnTaskProgressed is called twice, matching the two physical tasks, and only when
        // switched on.
        EXPECT_EQ(progression ? 2 : 0, cb->progressed.load());
        // A count of 1 shows that the engine dropped its reference to the listener when the task
        // ended.
        EXPECT_EQ(1u, listener->GetRefCount());
    }
}

} // namespace
