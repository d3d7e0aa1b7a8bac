/*
 * Runs QexPLMAsyncRequestServices and its blocking counterpart against a loopback PlmTestServer,
 * checking both what the callback receives and what was posted. A request comes from a factory,
 * goes through ExecuteXZUQQueries with a Recorder, and ends as an answer or a failure there, while
 * the server keeps the posted calls for comparison. The Services fixture connects the engine to
 * the server; Fallback builds on it with the query switch off and a server root given as a program
 * argument. Switch, sessions, adapter and arguments are set through static calls, so each
 * fixture's TearDown resets what its tests use. The last two tests exercise the blocking helpers
 * directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <cstdlib>

#include <qex/KBZSysTSGetArgTesting.h>
#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexOxDevActivationTesting.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloSR.h>

#include <havrel/QexAsyncXZUQUtils.h>
#include <havrel/QexPLMAsyncRequestServices.h>
#include <havrel/QexPLMSyncRequestServices.h>
#include <havrel/QexPLMSyncRequestToHttpArgs.h>
#include <havrel/QexXZUQNamespace.h>

#include <plmtest/PlmTestServer.h>

#include "LoopbackPlm1.h"

namespace {

// Canned answers chosen by function name, and for query_bus also by type. The expected names in
// the tests follow the row order here: two bolts, then one policy, so a run over both functions
// gathers 2 + 1 = 3 rows.
constexpr const char* kData = R"({"answers": [
  {"function": "query_bus", "type": "Bolt", "rows": [
    {"type": "Bolt", "name": "M8 bolt", "revision": "A", "length": 40},
    {"type": "Bolt", "name": "M10 bolt", "revision": "B", "length": 55.5}]},
  {"function": "listPolicyStates", "rows": [{"policy": "Design"}]}
]})";

// Counts the entries it receives and the names of the rows; safe from engine threads.
class Recorder : public QexIXZUQCallBack {
public:
    // Drains the answer into a local list and then replaces names with it. Because names is
    // overwritten and not extended, after several answers it shows the rows of the latest one
    // alone.
    HRESULT OnAnswer(QexIXZUQAnswer* answer) override {
        std::vector<std::string> rows;
        QexUnicodeString tag;
        QexUloKeyValueBlock values;
        while (answer->GetNextRow(tag, values) == S_OK) {
            QexUloAny value;
            QexUnicodeString text;
            // Bolt rows carry "name" and policy rows carry "policy", so the second lookup runs
            // when the first fails. A row with neither still adds an empty text, which keeps the
            // number of names equal to the number of rows.
            if (SUCCEEDED(values.GetValue(QexUloKeyString("name"), value)) ||
                SUCCEEDED(values.GetValue(QexUloKeyString("policy"), value)))
                value.GetString(text);
            rows.push_back(text.str());
        }
        // The lock is taken after the rows are read, so a waiting test is not held up by the
        // reading. The counter and names change under one lock, so a woken waiter finds both
        // updated.
        const std::lock_guard<std::mutex> lock(_mutex);
        ++answers;
        names = rows;
        _changed.notify_all();
        return S_OK;
    }
    HRESULT OnSecondAnswer(QexIXZUQAnswer*) override { return E_NOTIMPL; }
    HRESULT OnTaskFailed() override {
        const std::lock_guard<std::mutex> lock(_mutex);
        ++failures;
        _changed.notify_all();
        return S_OK;
    }
    // Waits, bounded, until some entry was called.
    bool WaitForEntry() {
        std::unique_lock<std::mutex> lock(_mutex);
        // The predicate is tested before sleeping, so an entry that arrived earlier is not missed.
        // It returns false after 20 seconds without an entry, and true at the first one, not when
        // several expected entries are complete.
        return _changed.wait_for(lock, std::chrono::seconds(20), [this] { return answers + failures > 0; });
    }
    // Tests read these fields directly, without the lock. After an asynchronous query, wait
    // through WaitForEntry before reading them.
    int answers = 0;
    int failures = 0;
    std::vector<std::string> names;

private:
    std::mutex _mutex;
    std::condition_variable _changed;
};

class Services : public testing::Test {
protected:
    // The order matters: the data must be loaded before the server is built from it, and the
    // server must be started before its port is used for the connection.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(data.Load(kData, error)) << error;
        server = std::make_unique<PlmTestServer>(data);
        ASSERT_TRUE(server->Start());
        ASSERT_EQ(ConnectPlm1To(server->Port()), S_OK);
        recorder.Attach(new Recorder);
    }
    // The server stops first, then the state set through static calls is cleared, so a switch or
    // session from one test does not carry over into the next.
    void TearDown() override {
        server->Stop();
        QexOxDevActivationTesting::Reset();
        QexIvdAsyncServices::ClearSessions();
        QexPLMAdapterTesting::Reset();
    }
    // Builds a query for the type "Bolt" with the length selected as a double. This factory
    // overload takes no type, so TypeName is set afterwards; Attach takes over the raw pointer the
    // factory hands out.
    static QexUloSR<QexXZUQRequestQueryBus> Bolts() {
        QexXZUQRequestQueryBus* raw = nullptr;
        QexPLMAsyncRequestServices::RequestQueryBusFactory(
            &raw, {QexXZUQRequestSelector(QexUloKeyString("length"), QexUloKind_Double)}, {}, "");
        QexUloSR<QexXZUQRequestQueryBus> r;
        r.Attach(raw);
        r->TypeName = QexUloKeyString("Bolt");
        return r;
    }
    // Members are destroyed in reverse order of declaration, so the server goes before the data it
    // was built from. Keep data declared above server.
    PlmServerData data;
    std::unique_ptr<PlmTestServer> server;
    QexUloSR<Recorder> recorder;
    QexPLMAsyncRequestServices services;
};

TEST_F(Services, AWaitingQueryHasAnsweredWhenTheCallReturns) {
    const auto request = Bolts();
    // The last argument false makes the call block until the query has ended, so the counters can
    // be read straight away without WaitForEntry.
    ASSERT_EQ(services.ExecuteXZUQQueries(request.Get(), recorder.Get(), false), S_OK);
    EXPECT_EQ(recorder->answers, 1);
    EXPECT_EQ(recorder->failures, 0);
    EXPECT_EQ(recorder->names, (std::vector<std::string>{"M8 bolt", "M10 bolt"}));
    const auto posted = server->Requests();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].path, "/ovandel/ivyr/services/xzuq");
    // The query brings its own server-side set: added, queried, deleted.
    ASSERT_EQ(posted[0].calls.size(), 3u);
    EXPECT_EQ(posted[0].calls[1].function, "query_bus");
    // The label was generated when the request was made; finding it in the posted call ties the
    // rows asked for to this request object.
    EXPECT_EQ(posted[0].calls[1].Param("label"), request->GetLabel().str());
}

TEST_F(Services, AQueryNotWaitedForAnswersOnAnEngineThreadAfterTheCallerLetGo) {
    {
        // The inner scope drops the caller's reference to the request right after the call,
        // possibly before any answer arrives. The query therefore has to keep the request alive by
        // itself.
        QexUloSR<QexXZUQRequestQueryBus> request = Bolts();
        ASSERT_EQ(services.ExecuteXZUQQueries(request.Get(), *recorder, true), S_OK);
    }
    ASSERT_TRUE(recorder->WaitForEntry());
    EXPECT_EQ(recorder->answers, 1);
    EXPECT_EQ(recorder->names.size(), 2u);
}

TEST_F(Services, ABuilderPartRunsFirstThenEachOtherInstruction) {
    QexXZUQRequestListPolicy* raw = nullptr;
    QexPLMAsyncRequestServices::RequestListPolicyFactory(
        &raw, {QexXZUQRequestSelector(QexUloKeyString("policy"), QexUloKind_String)});
    QexUloSR<QexXZUQRequestListPolicy> policies;
    policies.Attach(raw);
    QexUloList<QexXZUQRequestBase> requests;
    const auto bolts = Bolts();
    requests.Append(bolts.Get());
    requests.Append(policies.Get());
    ASSERT_EQ(services.ExecuteXZUQQueries(requests, *recorder, false), S_OK);
    // One answer per finished logical task, the second with every row gathered.
    EXPECT_EQ(recorder->answers, 2);
    // Recorder replaces names at each answer, so three names mean that the second answer carried
    // the two bolts again together with the policy.
    EXPECT_EQ(recorder->names, (std::vector<std::string>{"M8 bolt", "M10 bolt", "Design"}));
    const auto posted = server->Requests();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].calls[1].function, "query_bus");
    // The policy list is the first call of its post, whereas query_bus sits at index 1 of its own,
    // behind the call that adds its set.
    EXPECT_EQ(posted[1].calls[0].function, "listPolicyStates");
}

TEST_F(Services, EachServerFaultGivesOneFailureAndNoAnswer) {
    const PlmTestServer::Fault faults[] = {
        PlmTestServer::Fault::ServerError, PlmTestServer::Fault::TruncateBody,
        PlmTestServer::Fault::InvalidJson, PlmTestServer::Fault::GlobalError,
        PlmTestServer::Fault::RefuseConnection};
    // Five faults in two modes give ten runs. Each run has its own Recorder, so a count of exactly
    // 1 cannot be blurred by an earlier run.
    for (const PlmTestServer::Fault fault : faults) {
        server->SetFault(fault);
        for (const bool async : {false, true}) {
            QexUloSR<Recorder> r;
            r.Attach(new Recorder);
            const auto request = Bolts();
            request->SetLabel("bolts");
            // JSON answers, so that the body and global-error faults reach the parser.
            ASSERT_EQ(services.ExecuteXZUQQueries(request.Get(), r.Get(), async), S_OK);
            ASSERT_TRUE(r->WaitForEntry());
            // The message joins the fault number and the mode, so "31" stands for fault 3 run
            // asynchronously.
            EXPECT_EQ(r->failures, 1) << static_cast<int>(fault) << async;
            EXPECT_EQ(r->answers, 0) << static_cast<int>(fault) << async;
        }
    }
}

TEST_F(Services, StoppingTheServerWithQueriesInFlightEndsEachOnce) {
    server->SetFault(PlmTestServer::Fault::HoldAnswer);
    std::vector<QexUloSR<Recorder>> recorders(4);
    for (auto& r : recorders) {
        r.Attach(new Recorder);
        // The request is a temporary that the caller gives up at the end of this statement, while
        // its answer is still being held by the server.
        ASSERT_EQ(services.ExecuteXZUQQueries(Bolts().Get(), r.Get(), true), S_OK);
    }
    // Stopping before any answer is held would not exercise a query in flight, so the test waits
    // for at least one first.
    ASSERT_TRUE(server->WaitForHeldAnswer(20000));
    // TearDown stops the same server again, so Stop has to tolerate a second call.
    server->Stop();
    for (auto& r : recorders) {
        ASSERT_TRUE(r->WaitForEntry());
        // A query may have ended either way when the server stops, so the sum is checked: one
        // entry per recorder, whichever it was.
        EXPECT_EQ(r->answers + r->failures, 1);
    }
}

// Needs no fixture, since the factories are static and nothing is sent. The type name must come
// from the handle, and a handle without a type must be refused.
TEST(QexPLMAsyncRequestServicesFactories, AQueryByTypeTakesTheTypeNameFromItsHandle) {
    const QexUloArray<QexXZUQRequestSelector> selectors{
        QexXZUQRequestSelector(QexUloKeyString("length"), QexUloKind_Double)};
    const QexUloArray<QexUnicodeString> vaults{"vplm"};
    QexXZUQRequestQueryBus* bus = nullptr;
    ASSERT_EQ(QexPLMAsyncRequestServices::RequestQueryBusFactory(&bus, QexPLMTypeH("Bolt"), selectors,
                                                                 "name ~= 'M*'", vaults),
              S_OK);
    QexUloSR<QexXZUQRequestQueryBus> busHeld;
    busHeld.Attach(bus);
    EXPECT_EQ(bus->GetType(), QueryBus);
    EXPECT_EQ(bus->TypeName, QexUloKeyString("Bolt"));
    EXPECT_EQ(bus->WhereClause, "name ~= 'M*'");
    EXPECT_EQ(bus->Vaults, vaults);
    EXPECT_EQ(bus->ObjectIds.Size(), 0);
    // No argument supplies a label, so the factory makes one; the test fixes its length at 32
    // characters and not its text.
    EXPECT_EQ(bus->GetLabel().str().size(), 32u);
    QexXZUQRequestQueryConn* conn = nullptr;
    ASSERT_EQ(QexPLMAsyncRequestServices::RequestQueryConnFactory(&conn, QexPLMTypeH("Link"), selectors, ""),
              S_OK);
    QexUloSR<QexXZUQRequestQueryConn> connHeld;
    connHeld.Attach(conn);
    EXPECT_EQ(conn->GetType(), QueryConn);
    EXPECT_EQ(conn->TypeName, QexUloKeyString("Link"));
    // The vaults argument was left out here, which must give an empty list and not the one passed
    // for the bus query.
    EXPECT_EQ(conn->Vaults.Size(), 0);

    // Capturing starts after the successful calls, so the two failed checks counted at the end
    // belong to the two refused factories.
    QexCheckCapture checks;
    // Clearing the raw pointers loses nothing, as busHeld and connHeld own the objects. It lets
    // the test show that a refused factory leaves no object behind.
    bus = nullptr;
    conn = nullptr;
    EXPECT_EQ(QexPLMAsyncRequestServices::RequestQueryBusFactory(&bus, QexPLMTypeH(), selectors, ""),
              E_UNEXPECTED);
    EXPECT_EQ(
        QexPLMAsyncRequestServices::RequestQueryConnFactory(&conn, QexPLMTypeH(), selectors, "", vaults),
        E_UNEXPECTED);
    EXPECT_EQ(bus, nullptr);
    EXPECT_EQ(conn, nullptr);
    EXPECT_EQ(checks.Failed().size(), 2u);
}

TEST_F(Services, RefusesBeforeAnyTaskWhatCannotRun) {
    QexCheckCapture checks;
    // The cast gives the null pointer a type, because ExecuteXZUQQueries accepts the callback both
    // as a pointer and as a reference.
    EXPECT_EQ(services.ExecuteXZUQQueries(Bolts().Get(), static_cast<QexIXZUQCallBack*>(nullptr), false),
              E_UNEXPECTED);
    EXPECT_EQ(services.ExecuteXZUQQueries(static_cast<QexXZUQRequestBase*>(nullptr), *recorder, false),
              E_INVALIDARG);
    // With the switch off a bus query is refused by the return value. The recorder stays untouched
    // and the server sees no request, so the refusal comes before any exchange.
    QexOxDevActivationTesting::SetQueryOnXZUQOn(false);
    EXPECT_EQ(services.ExecuteXZUQQueries(Bolts().Get(), *recorder, true), E_UNEXPECTED);
    EXPECT_EQ(recorder->answers + recorder->failures, 0);
    EXPECT_TRUE(server->Requests().empty());
}

} // namespace

namespace {

// A procedure request whose "part" parameter is expected to reach the server as a call parameter
// of the same name.
QexUloSR<QexXZUQRequestJSProcedure> Stock() {
    QexUloJsonObject parameters;
    parameters.PutString("part", "M8 bolt");
    QexUloSR<QexXZUQRequestJSProcedure> request;
    request.Attach(new QexXZUQRequestJSProcedure(QexxZUQProcedure("stockLevel", 1, 0, 0), parameters));
    return request;
}

TEST_F(Services, AJSProcedureAnswersItsDocumentIntoTheRequest) {
    PlmServerData stock;
    std::string error;
    ASSERT_TRUE(stock.Load(R"({"answers": [{"function": "stockLevel", "document": {"count": 12}}]})", error));
    // The fixture's data has no answer for "stockLevel", so the server is replaced by one that
    // has. The connection is made again because it was set to the old server's port.
    server->Stop();
    server = std::make_unique<PlmTestServer>(stock);
    ASSERT_TRUE(server->Start());
    ASSERT_EQ(ConnectPlm1To(server->Port()), S_OK);

    const auto request = Stock();
    EXPECT_EQ(request->GetType(), JSProcedure);
    // Answer starts unset, so the count read after the call must come from the server's document.
    EXPECT_TRUE(request->Answer.IsUnset());
    ASSERT_EQ(services.ExecuteJSProcedure(*request), S_OK);
    QexUloAny count;
    ASSERT_EQ(request->Answer.GetMapItem(QexUloKeyString("count"), count), S_OK);
    std::int64_t value = 0;
    count.GetLong(value);
    EXPECT_EQ(value, 12);
    const auto posted = server->Requests();
    ASSERT_EQ(posted.size(), 1u);
    ASSERT_EQ(posted[0].calls.size(), 1u);
    EXPECT_EQ(posted[0].calls[0].Param("part"), "M8 bolt");

    // A body that cannot be parsed gives E_FAIL and leaves Answer unset, so callers see no partly
    // filled document. A new request is used because the first one already holds an answer.
    QexCheckCapture checks;
    server->SetFault(PlmTestServer::Fault::InvalidJson);
    const auto broken = Stock();
    EXPECT_EQ(services.ExecuteJSProcedure(*broken), E_FAIL);
    EXPECT_TRUE(broken->Answer.IsUnset());
}

} // namespace

namespace {

class Fallback : public Services {
protected:
    void SetUp() override {
        // The base runs first because Root() needs the started server. With the query switch off,
        // the services find the server through the "-Url" argument and not through the PLM1
        // connection.
        Services::SetUp();
        QexOxDevActivationTesting::SetQueryOnXZUQOn(false);
        KBZSysTSGetArgTesting::SetArguments({"-Url", server->Root()});
    }
    void TearDown() override {
        // Undoes the setup in reverse: the arguments belong to this fixture, the rest to the base.
        KBZSysTSGetArgTesting::Reset();
        Services::TearDown();
    }
    static QexUloSR<QexXZUQRequestListPolicy> Policies() {
        QexXZUQRequestListPolicy* raw = nullptr;
        QexPLMAsyncRequestServices::RequestListPolicyFactory(
            &raw, {QexXZUQRequestSelector(QexUloKeyString("policy"), QexUloKind_String)});
        QexUloSR<QexXZUQRequestListPolicy> r;
        r.Attach(raw);
        return r;
    }
};

TEST_F(Fallback, ThePolicyListRunsOverTheBlockingConnection) {
    const auto request = Policies();
    ASSERT_EQ(services.ExecuteXZUQQueries(request.Get(), *recorder, false), S_OK);
    EXPECT_EQ(recorder->answers, 1);
    EXPECT_EQ(recorder->names, (std::vector<std::string>{"Design"}));
    const auto posted = server->Requests();
    ASSERT_EQ(posted.size(), 1u);
    // This path has no "/ovandel" prefix, unlike the one posted through the PLM1 connection, which
    // shows that the request took the other route.
    EXPECT_EQ(posted[0].path, "/ivyr/services/xzuq");
    EXPECT_EQ(posted[0].Header("Accept"), "application/x-tcl; charset=UTF-8");
    ASSERT_EQ(posted[0].calls.size(), 1u);
    // The body asks for the rows under the definition's own label.
    EXPECT_EQ(posted[0].calls[0].Param("label"), request->GetLabel().str());
}

TEST_F(Fallback, AFailedExchangeReachesTheCallerOnce) {
    for (const PlmTestServer::Fault fault :
         {PlmTestServer::Fault::ServerError, PlmTestServer::Fault::TruncateBody}) {
        server->SetFault(fault);
        QexUloSR<Recorder> r;
        r.Attach(new Recorder);
        // Unlike on the asynchronous route, the failure comes back in the return value as well as
        // through the callback, which must still be called just once.
        EXPECT_TRUE(FAILED(services.ExecuteXZUQQueries(Policies().Get(), *r, false)));
        EXPECT_EQ(r->failures, 1) << static_cast<int>(fault);
        EXPECT_EQ(r->answers, 0);
    }
    QexCheckCapture checks;
    // Only one instruction outside the tasks builder can run this way.
    EXPECT_EQ(services.ExecuteXZUQQueries(Bolts().Get(), *recorder, false), E_UNEXPECTED);
    // Without a "-Url" argument there is no server to address, so even the policy list fails. The
    // fixture's recorder stays at zero, since neither refusal gets as far as an exchange.
    KBZSysTSGetArgTesting::SetArguments({});
    EXPECT_EQ(services.ExecuteXZUQQueries(Policies().Get(), *recorder, false), E_FAIL);
    EXPECT_EQ(recorder->answers + recorder->failures, 0);
}

TEST(QexPLMSyncRequestToHttpArgs, OnlyThePolicyListHasARequest) {
    QexCheckCapture checks;
    xZUQRequest::Args bus;
    bus.Type = xZUQRequest::Bus;
    QexUloArray<QexUnicodeString> headers;
    // The "x" values prove that Convert clears its outputs even when it returns E_NOTIMPL; with
    // empty strings the later checks would pass by themselves.
    QexUnicodeString method = "x", body = "x";
    QexA5::CsvRowDefinition* definition = nullptr;
    EXPECT_EQ(QexPLMSyncRequestToHttpArgs::Convert(bus, headers, method, body, definition), E_NOTIMPL);
    EXPECT_EQ(headers.Size(), 0);
    EXPECT_TRUE(method.IsEmpty());
    EXPECT_TRUE(body.IsEmpty());

    xZUQRequest::Args policies;
    policies.Type = xZUQRequest::ListPolicy;
    QexUloSR<QexA5::CsvRowDefinition> d;
    // The label contains "<" so that the expected body below can show it escaped: a<b becomes
    // a&lt;b.
    d.Attach(new QexA5::CsvRowDefinition(QexUloKeyString(), QexUloKeyString("a<b")));
    policies.SetCsvRowDefinition(d.Get());
    ASSERT_EQ(QexPLMSyncRequestToHttpArgs::Convert(policies, headers, method, body, definition), S_OK);
    EXPECT_EQ(definition, d.Get());
    EXPECT_EQ(method, "POST");
    ASSERT_EQ(headers.Size(), 2);
    // QexUloArray counts from 1, so the two headers are at indexes 1 and 2.
    EXPECT_EQ(headers[1], "Content-Type: application/xml; charset=UTF-8\r\n");
    EXPECT_EQ(headers[2], "Accept: application/x-tcl; charset=UTF-8\r\n");
    // The comparison is exact, including the runs of five spaces between elements, so a change of
    // layout in the converter has to be repeated here.
    EXPECT_EQ(body.str(),
              std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>     <executeSequence xmlns = \"") +
                  QexXZUQNamespaceURI +
                  "\">     <execute>     <function>listPolicyStates</function>     "
                  "<version>1.0.0</version>     <params>     <param name = \"label\">a&lt;b</param>     "
                  "</params>     </execute>     </executeSequence>");
}

TEST(QexPLMSyncRequestServices, ReadsTheWholeAnswerOrNothing) {
    PlmTestServer server;
    ASSERT_TRUE(server.Start());
    QexPLMSyncRequestServices sync;
    char* buffer = nullptr;
    std::uint64_t length = 0;
    // On success the caller owns the buffer and releases it with std::free. The string comparison
    // below also needs a terminating zero after the 15 bytes that length counts.
    ASSERT_EQ(sync.ExecuteXZUQQueries(server.Root() + "/echo", {"Content-Type: text/plain\r\n"}, "POST",
                                      "fifteen bytes..", buffer, length),
              S_OK);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(length, 15u);
    EXPECT_STREQ(buffer, "fifteen bytes..");
    std::free(buffer);
    // The buffer variable still holds the freed address here, so the call has to overwrite it. An
    // empty body is a success with a null buffer and length 0.
    ASSERT_EQ(sync.ExecuteXZUQQueries(server.Root() + "/echo", {}, "POST", "", buffer, length), S_OK);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(length, 0u);
    // Capturing starts after the successful calls, so exactly one record per failing call is
    // expected, in call order.
    QexTraceCapture traces;
    EXPECT_TRUE(
        FAILED(sync.ExecuteXZUQQueries(server.Root() + "/status/503", {}, "GET", "", buffer, length)));
    EXPECT_EQ(buffer, nullptr);
    // One header entry that holds a line break followed by a second header is refused while
    // headers are added, as the second trace shows.
    EXPECT_TRUE(FAILED(sync.ExecuteXZUQQueries(server.Root() + "/echo", {"X-A: b\r\nX-Injected: c"}, "POST",
                                               "", buffer, length)));
    const auto records = traces.XmlTraces();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text,
              "QexPLMSyncRequestServices::ExecuteXZUQQueries - KBZSysHTTPCommunication::EndRequest "
              "has failed");
    EXPECT_EQ(records[1].text, "QexPLMSyncRequestServices::ExecuteXZUQQueries - "
                               "KBZSysHTTPCommunication::AddRequestHeaders has failed");
    EXPECT_EQ(records[1].topic, "Sync_Send_Request");
}

} // namespace
