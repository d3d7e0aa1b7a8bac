/*
 * Tests the web service request that reads one named session, first as an object and then over a
 * loopback server. Session and Request build the instruction and the request; the first tests
 * inspect the path, the headers and the failed checks without sending anything. OverLoopback then
 * runs the request as an asynchronous task whose JSON completion forwards the outcome to a
 * SessionRecorder. The recorder is entered from engine threads, so its counters are guarded by a
 * mutex and a condition variable. A run must end in exactly one entry, either an answer or a
 * failure.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include <qex/QexAsyncTasksFactory_NG.h>
#include <qex/QexAsyncTasksManager.h>
#include <qex/QexAsyncTasksServices_NG.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexUloSR.h>

#include <havrel/QexAsyncJSONInternalCallback.h>
#include <havrel/QexAsyncWebServiceRequest.h>

#include <plmtest/PlmTestServer.h>

namespace {

using xZUQRequest::Args;

// Names and values are parallel arrays, one pair appended per value. Passing no value or two
// values is how the tests build an instruction with a wrong parameter count.
Args Session(std::initializer_list<const char*> values, xZUQRequest::EType type = xZUQRequest::LoadSession) {
    Args a;
    a.Mode = xZUQRequest::Get;
    a.Type = type;
    a.SearchMode = xZUQRequest::QueryOnServer;
    for (const char* v : values) {
        a.PParams.Append(QexUnicodeString("sessionName"));
        a.PValues.Append(QexUnicodeString(v));
    }
    return a;
}

QexUloSR<QexAsyncWebServiceRequest> Request(const Args& instruction, unsigned char final = 1) {
    QexAsyncWebServiceRequest::Params params;
    params.instruction = instruction;
    QexUloSR<QexAsyncWebServiceRequest> request;
    // The new request goes straight into the QexUloSR, which manages its lifetime from here on.
    request.Attach(new QexAsyncWebServiceRequest(params, final));
    return request;
}

TEST(QexAsyncWebServiceRequest, ReadsTheNamedSessionWithoutABody) {
    QexCheckCapture checks;
    const auto request = Request(Session({"S1"}));
    EXPECT_TRUE(checks.Failed().empty());
    EXPECT_EQ(request->GetRequestType(), QexAsyncRequest_WebService);
    EXPECT_EQ(request->GetMethod(), QexAsyncHttpRequest::GET);
    EXPECT_EQ(request->GetAnswerType(), QexAsyncAnswer_JSON);
    EXPECT_EQ(request->GetRelativePath(), "resources/zuvadoVersioning/sessions/S1");
    EXPECT_TRUE(request->IsURLBuilt());
    EXPECT_TRUE(request->IsHandled());
    EXPECT_EQ(request->GetQexA5Parser(), nullptr);
    EXPECT_EQ(request->GetBodyDumpExtension(), ".xzuq");
    EXPECT_EQ(request->GetAnswerDumpExtension(), ".txt");
    // Filled beforehand so that the empty result proves GetPostArg cleared it.
    QexUnicodeString body = "x";
    EXPECT_EQ(request->GetPostArg(body), S_OK);
    EXPECT_TRUE(body.IsEmpty());
    QexUloIter<QexString> headers = request->GetRequestHeaders();
    EXPECT_EQ(headers.Next(), nullptr);
}

TEST(QexAsyncWebServiceRequest, TheSessionNameStaysOnePathSegment) {
    const struct {
        const char* name;
        // Letters, digits, hyphen, underscore, dot and tilde stay as they are; every other byte
        // becomes a percent escape. The slash in ../admin turns into %2F, so the name cannot add a
        // path level, and a two-byte UTF-8 character gives two escapes.
        const char* segment;
    } cases[] = {
        {"Design-2_v1.0~a", "Design-2_v1.0~a"}, {"../admin", "..%2Fadmin"},
        {"a b?c=d#e", "a%20b%3Fc%3Dd%23e"},     {"100%", "100%25"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Request(Session({c.name}))->GetRelativePath(),
                  std::string("resources/zuvadoVersioning/sessions/") + c.segment)
            << c.name;
}

TEST(QexAsyncWebServiceRequest, AnInstructionItCannotServeFailsBeforeAnythingIsSent) {
    // Each case departs from a valid instruction in one respect, so a failure points at a single
    // rule.
    struct Case {
        const char* what;
        Args instruction;
        unsigned char final;
    };
    Args onClient = Session({"S1"});
    onClient.SearchMode = xZUQRequest::QueryOnIndex;
    const Case cases[] = {
        {"two parameters", Session({"S1", "S2"}), 1},
        {"no parameter", Session({}), 1},
        {"another type", Session({"S1"}, xZUQRequest::checkout), 1},
        {"not final", Session({"S1"}), 0},
        {"not on the server", onClient, 1},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps the failed checks of one case from satisfying the next.
        QexCheckCapture checks;
        const auto request = Request(c.instruction, c.final);
        EXPECT_FALSE(checks.Failed().empty()) << c.what;
        QexUnicodeString body;
        // The refusal shows up again here: a request built from a bad instruction gives E_FAIL
        // where a valid one returns S_OK with an empty body.
        EXPECT_EQ(request->GetPostArg(body), E_FAIL) << c.what;
    }
    QexCheckCapture checks;
    const auto two = Request(Session({"S1", "S2"}));
    // Without a usable session name the path stops at the collection, and IsURLBuilt reports it as
    // unfinished.
    EXPECT_EQ(two->GetRelativePath(), "resources/zuvadoVersioning/sessions");
    EXPECT_FALSE(two->IsURLBuilt());
    EXPECT_EQ(checks.Failed().size(), 2u); // the parameter count, then the path it left unbuilt
}

// Counts the entries of a JSON callback; safe from engine threads.
class SessionRecorder : public QexIJSONCallBack {
public:
    HRESULT OnAnswer(QexUloAny& iDocument) override {
        QexUloAny name;
        QexUnicodeString text;
        // A document without a sessionName still counts as an answer; the session text then stays
        // empty.
        if (SUCCEEDED(iDocument.GetMapItem(QexUloKeyString("sessionName"), name)))
            name.GetString(text);
        // Taken only after the document has been read, so the lock covers just the shared fields
        // and the notification.
        std::lock_guard lock(_mutex);
        ++answers;
        session = text.str();
        _changed.notify_all();
        return S_OK;
    }
    HRESULT OnSecondAnswer(QexUloAny&) override { return E_NOTIMPL; }
    HRESULT OnTaskFailed() override {
        std::lock_guard lock(_mutex);
        ++failures;
        _changed.notify_all();
        return S_OK;
    }
    // Waits, bounded, until the task has ended and released the callback.
    bool WaitForEntry() {
        std::unique_lock lock(_mutex);
        // The predicate is tested before waiting, so an entry that arrived earlier is not missed,
        // and spurious wake-ups are ignored.
        return _changed.wait_for(lock, std::chrono::seconds(20), [this] { return answers + failures > 0; });
    }
    // Written under the mutex by the callbacks; the tests read them without it, once the task has
    // ended.
    int answers = 0;
    int failures = 0;
    std::string session;

private:
    std::mutex _mutex;
    std::condition_variable _changed;
};

// Gives each test a server that knows the single session a/b. The slash in that name makes every
// successful run depend on the escaping as well.
class OverLoopback : public testing::Test {
protected:
    void SetUp() override {
        PlmServerData data;
        std::string error;
        ASSERT_TRUE(data.Load(R"({"answers": [{"function": "LoadSession", "session": "a/b",
            "document": {"sessionName": "a/b", "content": []}}]})",
                              error))
            << error;
        server = std::make_unique<PlmTestServer>(std::move(data));
        ASSERT_TRUE(server->Start());
        // Sessions are cleared on both sides of a test, so that no connection to a stopped server
        // carries over into the next one.
        QexIvdAsyncServices::ClearSessions();
        ASSERT_EQ(QexIvdAsyncServices::UpdateConnectionParameters(QexBinary(), "PLM1",
                                                                  server->Root() + "/ovandel/", ""),
                  S_OK);
    }
    void TearDown() override {
        // The task manager is shared and the fault test shortens its timeouts, so longer ones are
        // set again here.
        QexAsyncTasksManager::GetInstance()->SetTimeouts(10000, 120000);
        server->Stop();
        QexIvdAsyncServices::ClearSessions();
    }
    // Runs one session read as the request services do: a physical task of its own, JSON completion.
    QexUloSR<SessionRecorder> Run(const char* name, bool async) {
        QexUloSR<SessionRecorder> recorder;
        recorder.Attach(new SessionRecorder);
        QexUloSR<QexAsyncJSONInternalCallback> completion;
        // The completion forwards to the recorder, and the same completion is given to both the
        // logical and the physical task below.
        completion.Attach(new QexAsyncJSONInternalCallback(*recorder));
        QexAsyncTasksFactory_NG factory;
        // Reset so that a failed creation does not leave the id of the previous run behind.
        task = QexUuid::Null();
        EXPECT_EQ(factory.CreateAsyncParallelLogicalTask("xZUQ_LoadSession", completion.Get(), task), S_OK);
        EXPECT_EQ(
            factory._CreatePhysicalTask(QexUuid(), Request(Session({name})).Get(), completion.Get(), task),
            S_OK);
        QexAsyncTasksServices_NG services;
        // The asynchronous start can return before the task has ended, so callers that pass true
        // must wait before they read the recorder.
        EXPECT_EQ(async ? services.StartAsyncTask(task) : services.StartAsyncTaskAndWait(task), S_OK);
        return recorder;
    }
    std::unique_ptr<PlmTestServer> server;
    QexUuid task = QexUuid::Null(); // the latest run's logical task
};

TEST_F(OverLoopback, TheDocumentOfTheSessionReachesTheCaller) {
    const auto recorder = Run("a/b", false);
    EXPECT_EQ(recorder->answers, 1);
    EXPECT_EQ(recorder->failures, 0);
    EXPECT_EQ(recorder->session, "a/b");
    const auto received = server->Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    // The path of the connection root comes first, and the slash of the name arrives still escaped
    // as %2F.
    EXPECT_EQ(received[0].target, "/ovandel/resources/zuvadoVersioning/sessions/a%2Fb");
    EXPECT_TRUE(received[0].body.empty());
    EXPECT_TRUE(received[0].Header("Content-Encoding").empty());
}

TEST_F(OverLoopback, EachFaultGivesExactlyOneFailure) {
    using Fault = PlmTestServer::Fault;
    // Only the first case has a healthy server: it asks for a session the server does not hold.
    // The others ask for a/b and fail through the fault alone.
    const struct {
        const char* what;
        Fault fault;
        const char* session;
    } cases[] = {
        {"unknown session", Fault::None, "other"}, {"server error", Fault::ServerError, "a/b"},
        {"time-out", Fault::HoldAnswer, "a/b"},    {"truncated body", Fault::TruncateBody, "a/b"},
        {"not JSON", Fault::InvalidJson, "a/b"},   {"refused", Fault::RefuseConnection, "a/b"},
    };
    QexCheckCapture checks;
    for (const auto& c : cases) {
        server->SetFault(c.fault);
        // A held answer can end only by time-out, so that case gets a short 300 as second value.
        // The others keep 10000, so that the time-out does not come before the fault being tested.
        QexAsyncTasksManager::GetInstance()->SetTimeouts(2000, c.fault == Fault::HoldAnswer ? 300 : 10000);
        // The blocking and the non-blocking start must report the same single failure.
        for (const bool async : {false, true}) {
            const auto recorder = Run(c.session, async);
            ASSERT_TRUE(recorder->WaitForEntry()) << c.what;
            // The task has ended once the entry came; nothing more may follow.
            QexAsyncTasksServices_NG().WaitAsyncTask(task);
            EXPECT_EQ(recorder->failures, 1) << c.what << async;
            EXPECT_EQ(recorder->answers, 0) << c.what << async;
        }
        // Lets go of the held answer once both runs are done, before the next fault is set.
        server->Release();
    }
}

} // namespace
