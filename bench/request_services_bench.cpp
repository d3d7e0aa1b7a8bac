// Business-object queries run end to end through the asynchronous request services over the loopback
// server (conversion, body, engine, HTTP, parsing, rows handed to the callback), against bare libcurl
// easy handles posting the same request (header lines and deflated body) to the same server and reading
// the same answer.
// QueryBusEndToEnd: one query waited for; counter "ratio" = services time / baseline time (target <= 1.2).
// QueryBusParallel: 16 queries at once on an engine of 16 workers, against 16 handles in 16 threads;
// counter "throughput_ratio" = services throughput / baseline throughput (target >= 0.8).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <zlib.h>

#include <qex/QexAsyncTasksManager.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexUloSR.h>

#include <havrel/QexAsyncXZUQUtils.h>
#include <havrel/QexPLMAsyncRequestServices.h>

#include <plmtest/PlmTestServer.h>

namespace {

using Clock = std::chrono::steady_clock;

// Two rows for one query. The trial run in Loopback checks for exactly this number, so the two
// must be changed together.
constexpr const char* kData = R"({"answers": [{"function": "query_bus", "type": "Bolt", "rows": [
  {"type": "Bolt", "name": "M8 bolt", "revision": "A", "length": 40},
  {"type": "Bolt", "name": "M10 bolt", "revision": "B", "length": 55.5}]}]})";

// Used for the worker count, the queries per round and the number of bare clients, so both sides
// run with equal concurrency.
constexpr int kParallel = 16;

// Counts rows and entries; safe from engine threads.
class CountingCallback : public QexIXZUQCallBack {
public:
    // Reads the rows before taking the lock, so that answers arriving on several threads are held
    // up only while the totals are updated.
    HRESULT OnAnswer(QexIXZUQAnswer* answer) override {
        QexUnicodeString tag;
        QexUloKeyValueBlock values;
        long read = 0;
        while (answer->GetNextRow(tag, values) == S_OK)
            ++read;
        std::lock_guard lock(_mutex);
        rows += read;
        ++entries;
        _changed.notify_all();
        return S_OK;
    }
    HRESULT OnSecondAnswer(QexIXZUQAnswer*) override { return E_NOTIMPL; }
    // A failed task counts as an entry too. Otherwise WaitForEntries would wait forever for a
    // query that failed.
    HRESULT OnTaskFailed() override {
        std::lock_guard lock(_mutex);
        ++failures;
        ++entries;
        _changed.notify_all();
        return S_OK;
    }
    // Waits for a running total, not for new entries: the counters are never reset, so a caller
    // that waits repeatedly must pass a growing count.
    void WaitForEntries(long count) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return entries >= count; });
    }
    long rows = 0;
    long failures = 0;
    long entries = 0;

private:
    std::mutex _mutex;
    std::condition_variable _changed;
};

// Write callback for libcurl. It must return the full number of bytes it was given; any other
// number makes libcurl abort the transfer.
std::size_t Collect(char* bytes, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(bytes, size * count);
    return size * count;
}

// Builds a new request for each query, asking for the attribute length as a double on the type
// Bolt. Building it is part of the measured services time, since the callers do it inside the
// timed section.
QexUloSR<QexXZUQRequestQueryBus> Bolts() {
    QexXZUQRequestQueryBus* raw = nullptr;
    QexPLMAsyncRequestServices::RequestQueryBusFactory(
        &raw, {QexXZUQRequestSelector(QexUloKeyString("length"), QexUloKind_Double)}, {}, "");
    QexUloSR<QexXZUQRequestQueryBus> request;
    request.Attach(raw);
    request->TypeName = QexUloKeyString("Bolt");
    return request;
}

// The loopback server, a connected provider and the body and headers the services post.
class Loopback {
public:
    // Starts the server, connects the services to it, then runs one query and keeps what the
    // server recorded as the model for the bare handles. On a failure it marks the benchmark as
    // skipped and leaves ready false, which callers must test before using sample, url or body.
    explicit Loopback(benchmark::State& state) : _server(Data()) {
        if (!_server.Start()) {
            state.SkipWithError("the loopback server could not start");
            return;
        }
        // Clears what an earlier benchmark may have set up, before the connection to this server
        // is added.
        QexPLMAdapterTesting::Reset();
        QexIvdAsyncServices::ClearSessions();
        QexPLMAdapterTesting::Connection plm1;
        // Describes this server as the instance to connect to. The port is read here, after Start
        // has succeeded.
        plm1.repository = "PLM1";
        plm1.identifier = "bench";
        plm1.parameters = {{"Environment.ServerName", "127.0.0.1"},
                           {"Environment.ServerPort", std::to_string(_server.Port())}};
        QexPLMAdapterTesting::AddInstance(plm1);
        if (FAILED(QexAsyncXZUQUtils::UpdateConnectionParameters())) {
            state.SkipWithError("no connection");
            return;
        }
        // One run first, to learn the body and headers the services post.
        QexUloSR<CountingCallback> callback;
        callback.Attach(new CountingCallback);
        QexPLMAsyncRequestServices().ExecuteXZUQQueries(Bolts().Get(), callback.Get(), false);
        const std::vector<PlmRecordedRequest> received = _server.Requests();
        // Both conditions matter: the request must have reached the server, and its two rows must
        // have come back to the callback.
        if (received.empty() || callback->rows != 2) {
            state.SkipWithError("the services do not answer");
            return;
        }
        // The last recorded request is taken, in case connecting has caused earlier ones.
        sample = received.back();
        url = _server.Root() + sample.path;
        body = sample.body;
        // With a Content-Encoding header, the recorded body is deflated again here so that the
        // bytes match the header the handle repeats. Without one, it is posted as recorded.
        if (!sample.Header("Content-Encoding").empty()) {
            // compressBound gives the largest size the result can have. compress2 then replaces
            // size with the real length, and the second resize cuts the buffer down to it.
            uLongf size = compressBound(static_cast<uLong>(sample.body.size()));
            body.resize(size);
            if (compress2(reinterpret_cast<Bytef*>(body.data()), &size,
                          reinterpret_cast<const Bytef*>(sample.body.data()),
                          static_cast<uLong>(sample.body.size()), 6) != Z_OK) {
                state.SkipWithError("the body does not deflate");
                return;
            }
            body.resize(size);
        }
        ready = true;
    }
    // Stops the server first, then clears the sessions and the instance that pointed to it, so the
    // next benchmark starts without them.
    ~Loopback() {
        _server.Stop();
        QexIvdAsyncServices::ClearSessions();
        QexPLMAdapterTesting::Reset();
    }

    // A bare handle posting what the services posted: the same header lines and the same deflated body,
    // so that the server does the same work for both.
    class Handle {
    public:
        // Options are set once and stay on the handle, so Post only has to perform the transfer,
        // and libcurl can reuse the connection between posts.
        explicit Handle(const Loopback& loopback) : _curl(curl_easy_init()) {
            // As the engine's transport: no wait for a 100-continue before the body.
            _headers = curl_slist_append(_headers, "Expect:");
            for (const char* name :
                 {"Accept", "Content-Type", "Content-Encoding", "ClientStack", "X-VYR-Request-Information"})
                if (!loopback.sample.Header(name).empty())
                    _headers = curl_slist_append(
                        _headers, (std::string(name) + ": " + loopback.sample.Header(name)).c_str());
            curl_easy_setopt(_curl, CURLOPT_URL, loopback.url.c_str());
            curl_easy_setopt(_curl, CURLOPT_HTTPHEADER, _headers);
            curl_easy_setopt(_curl, CURLOPT_WRITEFUNCTION, &Collect);
            curl_easy_setopt(_curl, CURLOPT_WRITEDATA, &_answer);
            // libcurl keeps this pointer and does not copy the bytes, so the Loopback must outlive
            // the handle and its body must not change. The size is given explicitly because a
            // deflated body can contain zero bytes.
            curl_easy_setopt(_curl, CURLOPT_POSTFIELDS, loopback.body.data());
            curl_easy_setopt(_curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(loopback.body.size()));
        }
        // The header list is still in use by the handle until the last transfer is over, so it is
        // freed only here.
        ~Handle() {
            curl_slist_free_all(_headers);
            curl_easy_cleanup(_curl);
        }
        // Not copyable: libcurl holds the address of _answer, and the destructor frees the handle
        // and the list.
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        void Post() {
            // Collect only appends, so the previous answer has to be cleared first.
            _answer.clear();
            curl_easy_perform(_curl);
            benchmark::DoNotOptimize(_answer.data());
        }

    private:
        CURL* _curl;
        curl_slist* _headers = nullptr;
        std::string _answer;
    };

    PlmRecordedRequest sample;
    std::string url;
    std::string body; // as the services sent it
    bool ready = false;

private:
    static PlmServerData Data() {
        PlmServerData data;
        std::string error;
        data.Load(kData, error);
        return data;
    }
    PlmTestServer _server;
};

// Sends one query through the services and one through the bare handle in each iteration. The
// handle is created after the Loopback and so is destroyed before it.
void QueryBusEndToEnd(benchmark::State& state) {
    Loopback loopback(state);
    if (!loopback.ready)
        return;
    QexPLMAsyncRequestServices services;
    QexUloSR<CountingCallback> callback;
    callback.Attach(new CountingCallback);
    Loopback::Handle handle(loopback);

    Clock::duration mine{}, base{};
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        // The request returned by Bolts is a temporary that lives until the end of this statement,
        // thus for the whole call.
        services.ExecuteXZUQQueries(Bolts().Get(), callback.Get(), false);
        const Clock::time_point b = Clock::now();
        handle.Post();
        const Clock::time_point c = Clock::now();
        mine += b - a;
        base += c - b;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["services_us"] = std::chrono::duration<double, std::micro>(mine).count() / iterations;
    state.counters["curl_us"] = std::chrono::duration<double, std::micro>(base).count() / iterations;
    // Lower is better: 240 us against 200 us gives 1.2, just on target. The small floor keeps the
    // divisor from being zero.
    state.counters["ratio"] = std::chrono::duration<double>(mine).count() /
                              std::max(1e-12, std::chrono::duration<double>(base).count());
    state.counters["failures"] = static_cast<double>(callback->failures);
}
// Wall-clock time is used because much of the work happens in other threads or in waiting, which
// this thread's CPU time would not show.
BENCHMARK(QueryBusEndToEnd)->UseRealTime();

// kParallel threads, each with its own handle, posting once per round.
class BareClients {
public:
    // Starts the threads at once; they create their handles and then sleep until the first Round.
    // The Loopback is captured by reference and must outlive this object.
    explicit BareClients(const Loopback& loopback) {
        for (int i = 0; i < kParallel; ++i)
            _threads.emplace_back([this, &loopback] {
                Loopback::Handle handle(loopback);
                // The last round this thread has taken part in. Comparing it with _round means
                // that a round started before the thread reaches its wait is still noticed, and
                // that no thread posts twice in a round.
                long seen = 0;
                while (true) {
                    {
                        std::unique_lock lock(_mutex);
                        _changed.wait(lock, [&] { return _stop || _round != seen; });
                        if (_stop)
                            return;
                        seen = _round;
                    }
                    // Posts with the lock released; holding it here would make the threads post
                    // one after another.
                    handle.Post();
                    std::lock_guard lock(_mutex);
                    ++_done;
                    _changed.notify_all();
                }
            });
    }
    // Sets the stop flag under the lock, wakes the threads and joins them. The lock is released
    // before the joins, as the threads need it to see the flag.
    ~BareClients() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
            _changed.notify_all();
        }
        for (std::thread& t : _threads)
            t.join();
    }
    BareClients(const BareClients&) = delete;
    BareClients& operator=(const BareClients&) = delete;
    // One post on every thread; returns when all have answered.
    void Round() {
        // Resetting _done and raising _round happen under one lock, so no thread can finish before
        // the count is back at zero. Only one caller at a time may run a round.
        std::unique_lock lock(_mutex);
        _done = 0;
        ++_round;
        _changed.notify_all();
        _changed.wait(lock, [&] { return _done == kParallel; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    long _round = 0;
    int _done = 0;
    bool _stop = false;
    std::vector<std::thread> _threads;
};

void QueryBusParallel(benchmark::State& state) {
    const int workers = QexAsyncTasksManager::GetInstance()->GetWorkerCount();
    // The engine is stopped before its worker count is changed to match the number of bare
    // clients.
    QexAsyncTasksManager::GetInstance()->Shutdown();
    QexAsyncTasksManager::GetInstance()->SetWorkerCount(kParallel);
    {
        Loopback loopback(state);
        if (!loopback.ready)
            return;
        QexPLMAsyncRequestServices services;
        QexUloSR<CountingCallback> callback;
        callback.Attach(new CountingCallback);
        // Declared after the loopback, so it is destroyed first and its threads are joined while
        // the body they post still exists.
        BareClients clients(loopback);

        Clock::duration mine{}, base{};
        long rounds = 0;
        for (auto _ : state) {
            const Clock::time_point a = Clock::now();
            // The queries are started without waiting for one another; the wait after the loop
            // collects their answers.
            for (int i = 0; i < kParallel; ++i)
                services.ExecuteXZUQQueries(Bolts().Get(), callback.Get(), true);
            // The callback is shared by all rounds and its count goes on rising, so the targets
            // are 16, 32, 48 and so on.
            callback->WaitForEntries(++rounds * kParallel);
            const Clock::time_point b = Clock::now();
            clients.Round();
            const Clock::time_point c = Clock::now();
            mine += b - a;
            base += c - b;
        }
        const double queries = static_cast<double>(state.iterations()) * kParallel;
        state.counters["services_qps"] =
            queries / std::max(1e-12, std::chrono::duration<double>(mine).count());
        state.counters["curl_qps"] = queries / std::max(1e-12, std::chrono::duration<double>(base).count());
        // Both sides run the same number of queries, so the throughput ratio reduces to baseline
        // time over services time. Higher is better: 16 ms against 20 ms gives 0.8.
        state.counters["throughput_ratio"] = std::chrono::duration<double>(base).count() /
                                             std::max(1e-12, std::chrono::duration<double>(mine).count());
        state.counters["failures"] = static_cast<double>(callback->failures);
    }
    // By now the inner block has ended, so the clients and the server are gone before the engine
    // is stopped and given the worker count read at the start.
    QexAsyncTasksManager::GetInstance()->Shutdown();
    QexAsyncTasksManager::GetInstance()->SetWorkerCount(workers);
}
BENCHMARK(QueryBusParallel)->UseRealTime();

} // namespace
