// One business-object query run end to end through the asynchronous request services over the loopback
// server (conversion, body, engine, HTTP, parsing, rows handed to the callback), against a bare libcurl
// easy handle posting the same body to the same server and reading the same answer.
// Counter "ratio": services time / baseline time (target <= 1.2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <curl/curl.h>

#include <qex/QexIvdAsyncServices.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexUloSR.h>

#include <havrel/QexAsyncXZUQUtils.h>
#include <havrel/QexPLMAsyncRequestServices.h>

#include <plmtest/PlmTestServer.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kData = R"({"answers": [{"function": "query_bus", "type": "Bolt", "rows": [
  {"type": "Bolt", "name": "M8 bolt", "revision": "A", "length": 40},
  {"type": "Bolt", "name": "M10 bolt", "revision": "B", "length": 55.5}]}]})";

class CountingCallback : public QexIXZUQCallBack {
public:
    HRESULT OnAnswer(QexIXZUQAnswer* answer) override {
        QexUnicodeString tag;
        QexUloKeyValueBlock values;
        while (answer->GetNextRow(tag, values) == S_OK)
            ++rows;
        return S_OK;
    }
    HRESULT OnSecondAnswer(QexIXZUQAnswer*) override { return E_NOTIMPL; }
    HRESULT OnTaskFailed() override {
        ++failures;
        return S_OK;
    }
    long rows = 0;
    long failures = 0;
};

std::size_t Collect(char* bytes, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(bytes, size * count);
    return size * count;
}

QexUloSR<QexXZUQRequestQueryBus> Bolts() {
    QexXZUQRequestQueryBus* raw = nullptr;
    QexPLMAsyncRequestServices::RequestQueryBusFactory(
        &raw, {QexXZUQRequestSelector(QexUloKeyString("length"), QexUloKind_Double)}, {}, "");
    QexUloSR<QexXZUQRequestQueryBus> request;
    request.Attach(raw);
    request->TypeName = QexUloKeyString("Bolt");
    return request;
}

void QueryBusEndToEnd(benchmark::State& state) {
    PlmServerData data;
    std::string error;
    data.Load(kData, error);
    PlmTestServer server(std::move(data));
    if (!server.Start()) {
        state.SkipWithError("the loopback server could not start");
        return;
    }
    QexPLMAdapterTesting::Reset();
    QexIvdAsyncServices::ClearSessions();
    QexPLMAdapterTesting::Connection plm1;
    plm1.repository = "PLM1";
    plm1.identifier = "bench";
    plm1.parameters = {{"Environment.ServerName", "127.0.0.1"},
                       {"Environment.ServerPort", std::to_string(server.Port())}};
    QexPLMAdapterTesting::AddInstance(plm1);
    if (FAILED(QexAsyncXZUQUtils::UpdateConnectionParameters())) {
        state.SkipWithError("no connection");
        return;
    }
    QexPLMAsyncRequestServices services;
    QexUloSR<CountingCallback> callback;
    callback.Attach(new CountingCallback);
    // One run first, to learn the body and headers the services post.
    services.ExecuteXZUQQueries(Bolts().Get(), callback.Get(), false);
    const PlmRecordedRequest sample = server.Requests().back();
    const std::string url = server.Root() + sample.path;

    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const char* name : {"Accept", "Content-Type"})
        headers = curl_slist_append(headers, (std::string(name) + ": " + sample.Header(name)).c_str());
    std::string answer;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);

    Clock::duration mine{}, base{};
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        services.ExecuteXZUQQueries(Bolts().Get(), callback.Get(), false);
        const Clock::time_point b = Clock::now();
        answer.clear();
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, sample.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(sample.body.size()));
        curl_easy_perform(curl);
        benchmark::DoNotOptimize(answer.data());
        const Clock::time_point c = Clock::now();
        mine += b - a;
        base += c - b;
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["services_us"] = std::chrono::duration<double, std::micro>(mine).count() / iterations;
    state.counters["curl_us"] = std::chrono::duration<double, std::micro>(base).count() / iterations;
    state.counters["ratio"] = std::chrono::duration<double>(mine).count() /
                              std::max(1e-12, std::chrono::duration<double>(base).count());
    state.counters["failures"] = static_cast<double>(callback->failures);
    server.Stop();
    QexIvdAsyncServices::ClearSessions();
    QexPLMAdapterTesting::Reset();
}
BENCHMARK(QueryBusEndToEnd)->UseRealTime();

} // namespace
