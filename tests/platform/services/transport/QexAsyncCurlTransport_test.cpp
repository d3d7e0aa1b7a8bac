/*
 * Sends queries through the async task manager to a PlmTestServer started for each test, and
 * checks what comes back for good answers, cookies and faults. A QueryRequest brings its body and
 * its own row parser, Run wraps it in a logical task and waits, and RecordingCallback copies the
 * result for the test to read. The sessions and timeouts belong to the process, not to a test, so
 * SetUp sets them and TearDown clears or resets them.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include <qex/QexA5JsonParser.h>
#include <qex/QexA5TclParser.h>
#include <qex/QexAsyncTaskCompletionCallBackBase_NG.h>
#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexAsyncTasksFactory_NG.h>
#include <qex/QexAsyncTasksManager.h>
#include <qex/QexAsyncTasksServices_NG.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexSysCookies.h>
#include <qex/QexSysCookiesTesting.h>
#include <qex/QexUloSR.h>

#include <plmtest/PlmTestServer.h>

#include "../parsers/A5TestRows.h"

namespace {

// Counts the completions of its tasks and keeps what the last one told.
class RecordingCallback : public QexAsyncTaskCompletionCallBackBase_NG {
public:
    // Copies what the tests need while the context is at hand. The HTTP result and its parser can
    // each be null; the fields then keep their starting values.
    HRESULT OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) override {
        std::lock_guard lock(mutex);
        ++completions;
        status = iContext->GetStatus();
        outcome = iContext->GetOutcome();
        if (QexAsyncHttpRequestResult* result = iContext->GetHttpResult()) {
            httpStatus = result->GetHTTPStatus();
            hasAnswer = result->HasHTTPFullAnswer();
            answer = result->GetHTTPFullAnswerBytes();
            if (QexA5Parser* parser = result->GetQexA5Parser()) {
                rows = parser->GetRowCount();
                globalError = parser->HasServerGlobalError();
            }
        }
        return S_OK;
    }
    std::mutex mutex;
    // 99 and -1 match no result that a test expects, so a completion that never came cannot pass
    // for a good one.
    int completions = 0, status = 99, httpStatus = 0, rows = -1;
    unsigned int outcome = 99;
    bool hasAnswer = false, globalError = false;
    std::string answer;
};

// A server query: posted on the session's root, answered in rows of the "result" definition.
class QueryRequest : public QexAsyncHttpRequest {
public:
    QueryRequest(std::string body, bool json)
        : QexAsyncHttpRequest(QexAsyncRequest_XZUQ, json ? QexAsyncAnswer_JSON : QexAsyncAnswer_TCL, true),
          _body(std::move(body)) {
        // Relative to the session root, which SetUp ends with a slash; that is why there is none
        // at the start here.
        SetRelativePath("ivyr/services/xzuq");
        AddHeaderLine(json ? "Accept: application/json; charset=UTF-8"
                           : "Accept: application/x-tcl; charset=UTF-8");
        AddHeaderLine("Content-Type: application/xml; charset=UTF-8");
        QexUloSR<QexA5Parser> parser;
        if (json)
            parser.Attach(new QexA5JsonParser);
        else
            parser.Attach(new QexA5TclParser);
        parser->Configure(
            a5test::List({a5test::Definition("result", {a5test::Column("policy", QexUloKind_String),
                                                        a5test::Column("states", QexUloKind_String, 2)})}));
        // The parser is configured before it is handed over, as the answer is fed to it while the
        // request runs.
        SetQexA5Parser(parser.Get());
    }
    HRESULT GetPostArg(QexUnicodeString& oBody) override {
        oBody = _body;
        return S_OK;
    }
    bool IsHandled() override { return true; }

private:
    std::string _body;
};

const char* kBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<executeSequence xmlns=\"http://h/xzuq/query\">"
    "<execute><function>listPolicyStates</function><version>1.0.0</version><params>"
    "<param name=\"label\">result</param></params></execute></executeSequence>";

class QexAsyncCurlTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlmServerData data;
        std::string error;
        ASSERT_TRUE(data.LoadFile(HAVREL_TEST_DATA_DIR "/server/bolts.json", error)) << error;
        server = std::make_unique<PlmTestServer>(std::move(data));
        ASSERT_TRUE(server->Start());
        // Drops what an earlier test may have left before the connection to the new server is
        // registered.
        QexIvdAsyncServices::ClearSessions();
        ASSERT_EQ(QexIvdAsyncServices::UpdateConnectionParameters(QexBinary(), "PLM1", server->Root() + "/",
                                                                  "JSESSIONID=secret42"),
                  S_OK);
        QexAsyncTasksManager::GetInstance()->SetTimeouts(2000, 10000);
    }
    void TearDown() override {
        server->Stop();
        QexIvdAsyncServices::ClearSessions();
        QexAsyncTasksManager::GetInstance()->SetTimeouts(10000, 120000);
    }

    // Runs one request as the only physical task of a logical task and waits.
    void Run(QexAsyncHttpRequest* request) {
        // A new callback for each run, so that completions starts at 0 and a loop can expect
        // exactly 1 each time.
        callback.Attach(new RecordingCallback);
        QexAsyncTasksFactory_NG factory;
        QexUuid task = QexUuid::Null();
        ASSERT_EQ(factory.CreateAsyncParallelLogicalTask("HTTP_TEST", nullptr, task), S_OK);
        ASSERT_EQ(factory._CreatePhysicalTask(QexUuid(), request, callback.Get(), task), S_OK);
        // Returns once the task is over, so the tests can read the fields of the callback without
        // taking its mutex.
        ASSERT_EQ(QexAsyncTasksServices_NG().StartAsyncTaskAndWait(task), S_OK);
    }
    void RunQuery(bool json, bool compress = false) {
        // Holds its own reference for the length of the run; the pointer passed to Run stays valid
        // until the wait is over.
        QexUloSR<QueryRequest> request;
        request.Attach(new QueryRequest(kBody, json));
        request->SetCompressUpload(compress);
        Run(request.Get());
    }

    std::unique_ptr<PlmTestServer> server;
    QexUloSR<RecordingCallback> callback;
};

// Runs the query once for each syntax, with a compressed upload, then looks at what the server
// received. Seeing the function name there shows that the body could be inflated and read.
TEST_F(QexAsyncCurlTransportTest, PostsAQueryAndFeedsTheRowParser) {
    for (const bool json : {false, true}) {
        RunQuery(json, true);
        EXPECT_EQ(callback->completions, 1);
        EXPECT_EQ(callback->status, 0);
        EXPECT_EQ(callback->outcome, 1u) << callback->answer;
        EXPECT_EQ(callback->httpStatus, 200);
        EXPECT_EQ(callback->rows, 1);
    }
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/ivyr/services/xzuq");
    EXPECT_EQ(requests[0].Header("Cookie"), "JSESSIONID=secret42");
    EXPECT_EQ(requests[0].Header("Content-Encoding"), "deflate");
    ASSERT_EQ(requests[0].calls.size(), 1u);
    EXPECT_EQ(requests[0].calls[0].function, "listPolicyStates");
}

TEST_F(QexAsyncCurlTransportTest, KeepsTheCookiesTheServerSets) {
    // The cookie store outlives a test, so it is emptied before and after: an old cookie could
    // otherwise satisfy the check, or this one reach a later test.
    QexSysCookiesTesting::Clear();
    server->AddAnswerHeader("Set-Cookie", "SERVERID=node7; Path=/; HttpOnly");
    RunQuery(false);
    EXPECT_EQ(callback->outcome, 1u);
    char* cookies = QexSysGetCookie(server->Root().c_str());
    ASSERT_NE(cookies, nullptr);
    // Only the name and value are given back; Path and HttpOnly are not part of the text.
    EXPECT_STREQ(cookies, "SERVERID=node7");
    // The string belongs to the caller and has to be freed.
    std::free(cookies);
    QexSysCookiesTesting::Clear();
}

// Whatever goes wrong, the callback must be called once, not twice and not never. The table tells
// apart faults of the connection from answers that arrived but were bad.
TEST_F(QexAsyncCurlTransportTest, EachServerFaultGivesOneFailedCompletion) {
    struct Case {
        PlmTestServer::Fault fault;
        bool json;
        int status;           // of the context
        int httpStatus;       // 0: no HTTP result expected
        unsigned int outcome; // 2: failed
        bool globalError;
    };
    // An answer that arrived leaves status 0, even with code 503 or unreadable JSON, and only the
    // outcome is 2. A global error still counts as success, with its flag set. Where no whole
    // answer came, status is -3 and there is no HTTP answer.
    const Case cases[] = {
        {PlmTestServer::Fault::ServerError, false, 0, 503, 2, false},
        {PlmTestServer::Fault::InvalidJson, true, 0, 200, 2, false},
        {PlmTestServer::Fault::GlobalError, true, 0, 200, 1, true},
        {PlmTestServer::Fault::TruncateBody, false, -3, 0, 2, false},
        {PlmTestServer::Fault::HoldAnswer, false, -3, 0, 2, false},
        {PlmTestServer::Fault::RefuseConnection, false, -3, 0, 2, false},
    };
    // The second limit drops from 10000 to 500, so that the held answer ends in a timeout soon.
    QexAsyncTasksManager::GetInstance()->SetTimeouts(2000, 500);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        server->SetFault(cases[i].fault, 503);
        RunQuery(cases[i].json);
        // Comes after RunQuery has returned, so that a held answer still runs into the timeout
        // first.
        server->Release();
        EXPECT_EQ(callback->completions, 1) << i;
        EXPECT_EQ(callback->status, cases[i].status) << i;
        EXPECT_EQ(callback->outcome, cases[i].outcome) << i;
        if (cases[i].httpStatus)
            EXPECT_EQ(callback->httpStatus, cases[i].httpStatus) << i;
        else
            EXPECT_FALSE(callback->hasAnswer) << i;
        EXPECT_EQ(callback->globalError, cases[i].globalError) << i;
    }
}

} // namespace
