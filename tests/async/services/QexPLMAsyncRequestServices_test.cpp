#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <qex/QexCheckCapture.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexOxDevActivationTesting.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexUloSR.h>

#include <havrel/QexAsyncXZUQUtils.h>
#include <havrel/QexPLMAsyncRequestServices.h>

#include <plmtest/PlmTestServer.h>

namespace {

constexpr const char* kData = R"({"answers": [
  {"function": "query_bus", "type": "Bolt", "rows": [
    {"type": "Bolt", "name": "M8 bolt", "revision": "A", "length": 40},
    {"type": "Bolt", "name": "M10 bolt", "revision": "B", "length": 55.5}]},
  {"function": "listPolicyStates", "rows": [{"policy": "Design"}]}
]})";

// Counts the entries it receives and the names of the rows; safe from engine threads.
class Recorder : public QexIXZUQCallBack {
public:
    HRESULT OnAnswer(QexIXZUQAnswer* answer) override {
        std::vector<std::string> rows;
        QexUnicodeString tag;
        QexUloKeyValueBlock values;
        while (answer->GetNextRow(tag, values) == S_OK) {
            QexUloAny value;
            QexUnicodeString text;
            if (SUCCEEDED(values.GetValue(QexUloKeyString("name"), value)) ||
                SUCCEEDED(values.GetValue(QexUloKeyString("policy"), value)))
                value.GetString(text);
            rows.push_back(text.str());
        }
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
        return _changed.wait_for(lock, std::chrono::seconds(20), [this] { return answers + failures > 0; });
    }
    int answers = 0;
    int failures = 0;
    std::vector<std::string> names;

private:
    std::mutex _mutex;
    std::condition_variable _changed;
};

class Services : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(data.Load(kData, error)) << error;
        server = std::make_unique<PlmTestServer>(data);
        ASSERT_TRUE(server->Start());
        QexPLMAdapterTesting::Reset();
        QexIvdAsyncServices::ClearSessions();
        QexPLMAdapterTesting::Connection plm1;
        plm1.repository = "PLM1";
        plm1.identifier = "test";
        plm1.parameters = {{"Environment.ServerName", "127.0.0.1"},
                           {"Environment.ServerPort", std::to_string(server->Port())}};
        QexPLMAdapterTesting::AddInstance(plm1);
        ASSERT_EQ(QexAsyncXZUQUtils::UpdateConnectionParameters(), S_OK);
        recorder.Attach(new Recorder);
    }
    void TearDown() override {
        server->Stop();
        QexOxDevActivationTesting::Reset();
        QexIvdAsyncServices::ClearSessions();
        QexPLMAdapterTesting::Reset();
    }
    static QexUloSR<QexXZUQRequestQueryBus> Bolts() {
        QexXZUQRequestQueryBus* raw = nullptr;
        QexPLMAsyncRequestServices::RequestQueryBusFactory(
            &raw, {QexXZUQRequestSelector(QexUloKeyString("length"), QexUloKind_Double)}, {}, "");
        QexUloSR<QexXZUQRequestQueryBus> r;
        r.Attach(raw);
        r->TypeName = QexUloKeyString("Bolt");
        return r;
    }
    PlmServerData data;
    std::unique_ptr<PlmTestServer> server;
    QexUloSR<Recorder> recorder;
    QexPLMAsyncRequestServices services;
};

TEST_F(Services, AWaitingQueryHasAnsweredWhenTheCallReturns) {
    const auto request = Bolts();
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
    EXPECT_EQ(posted[0].calls[1].Param("label"), request->GetLabel().str());
}

TEST_F(Services, AQueryNotWaitedForAnswersOnAnEngineThreadAfterTheCallerLetGo) {
    {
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
    EXPECT_EQ(recorder->names, (std::vector<std::string>{"M8 bolt", "M10 bolt", "Design"}));
    const auto posted = server->Requests();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].calls[1].function, "query_bus");
    EXPECT_EQ(posted[1].calls[0].function, "listPolicyStates");
}

TEST_F(Services, EachServerFaultGivesOneFailureAndNoAnswer) {
    const PlmTestServer::Fault faults[] = {
        PlmTestServer::Fault::ServerError, PlmTestServer::Fault::TruncateBody,
        PlmTestServer::Fault::InvalidJson, PlmTestServer::Fault::GlobalError,
        PlmTestServer::Fault::RefuseConnection};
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
            EXPECT_EQ(r->failures, 1) << static_cast<int>(fault) << async;
            EXPECT_EQ(r->answers, 0) << static_cast<int>(fault) << async;
        }
    }
}

TEST_F(Services, RefusesBeforeAnyTaskWhatCannotRun) {
    QexCheckCapture checks;
    EXPECT_EQ(services.ExecuteXZUQQueries(Bolts().Get(), static_cast<QexIXZUQCallBack*>(nullptr), false),
              E_UNEXPECTED);
    EXPECT_EQ(services.ExecuteXZUQQueries(static_cast<QexXZUQRequestBase*>(nullptr), *recorder, false),
              E_INVALIDARG);
    QexOxDevActivationTesting::SetQueryOnXZUQOn(false);
    EXPECT_EQ(services.ExecuteXZUQQueries(Bolts().Get(), *recorder, true), E_UNEXPECTED);
    EXPECT_EQ(recorder->answers + recorder->failures, 0);
    EXPECT_TRUE(server->Requests().empty());
}

} // namespace

namespace {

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
    server->Stop();
    server = std::make_unique<PlmTestServer>(stock);
    ASSERT_TRUE(server->Start());
    QexIvdAsyncServices::ClearSessions();
    QexPLMAdapterTesting::Reset();
    QexPLMAdapterTesting::Connection plm1;
    plm1.repository = "PLM1";
    plm1.identifier = "test";
    plm1.parameters = {{"Environment.ServerName", "127.0.0.1"},
                       {"Environment.ServerPort", std::to_string(server->Port())}};
    QexPLMAdapterTesting::AddInstance(plm1);
    ASSERT_EQ(QexAsyncXZUQUtils::UpdateConnectionParameters(), S_OK);

    const auto request = Stock();
    EXPECT_EQ(request->GetType(), JSProcedure);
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

    QexCheckCapture checks;
    server->SetFault(PlmTestServer::Fault::InvalidJson);
    const auto broken = Stock();
    EXPECT_EQ(services.ExecuteJSProcedure(*broken), E_FAIL);
    EXPECT_TRUE(broken->Answer.IsUnset());
}

} // namespace
