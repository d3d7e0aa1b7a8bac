// Runs two server queries end to end against the loopback PLM server started in this process: a
// connected PLM1 connection of the stand-in adapter points at it, one query waits for its answer and
// the other is started and answered on an engine thread. Prints the rows and how long each took.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include <qex/QexIvdAsyncServices.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexUloSR.h>

#include <havrel/QexAsyncXZUQUtils.h>
#include <havrel/QexPLMAsyncRequestServices.h>

#include <plmtest/PlmTestServer.h>

namespace {

// Both entries answer query_bus and differ by type, so the Bolt query has two rows to print and
// the Nut query one. Whole and fractional lengths, and tag lists of two, one and no elements, give
// Text its different cases.
constexpr const char* kServerData = R"({"answers": [
  {"function": "query_bus", "type": "Bolt", "rows": [
    {"type": "Bolt", "name": "M8 bolt", "revision": "A", "length": 40, "tags": ["steel", "metric"]},
    {"type": "Bolt", "name": "M10 bolt", "revision": "B", "length": 55.5, "tags": []}]},
  {"function": "query_bus", "type": "Nut", "rows": [
    {"type": "Nut", "name": "M8 nut", "revision": "A", "length": 6.5, "tags": ["zinc"]}]}
]})";

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A value as text; a list in brackets.
std::string Text(const QexUloAny& value) {
    // Positions run from 1 to GetSize, for a single value as for a list. The brackets depend on
    // IsList alone, so a list of one still shows them: the tags of the nut print as [zinc], its
    // name without brackets.
    std::string text = value.IsList() ? "[" : "";
    for (int i = 1; i <= value.GetSize(); ++i) {
        QexUnicodeString item;
        value.GetText(item, i);
        text += (i > 1 ? ", " : "") + item.str();
    }
    return value.IsList() ? text + "]" : text;
}

// Prints the rows when the answer comes, on whichever thread that is, and says when it is done.
class PrintingCallback : public QexIXZUQCallBack {
public:
    // The pointer is kept, not the characters, so the name must outlive the callback; main passes
    // string literals.
    explicit PrintingCallback(const char* name) : _name(name) {}
    HRESULT OnAnswer(QexIXZUQAnswer* answer) override {
        QexUnicodeString tag;
        QexUloKeyValueBlock values;
        int rows = 0;
        // Rows are pulled one at a time, and any code other than S_OK ends the loop.
        while (answer->GetNextRow(tag, values) == S_OK) {
            std::printf("  %s row %d:", _name, ++rows);
            for (int i = 1; i <= values.GetCount(); ++i) {
                QexUloKeyString key;
                QexUloAny value;
                unsigned int flags = 0;
                values.GetEntry(i, key, value, flags);
                std::printf("  %s=%s", key.ConvertToChar(), Text(value).c_str());
            }
            std::printf("\n");
        }
        // Signalled after the last row is printed, so a thread blocked in Wait cannot print its
        // next line in the middle of the rows.
        Finish(true);
        return S_OK;
    }
    HRESULT OnSecondAnswer(QexIXZUQAnswer* answer) override { return OnAnswer(answer); }
    HRESULT OnTaskFailed() override {
        std::printf("  %s failed\n", _name);
        Finish(false);
        return S_OK;
    }
    // Blocks until Finish has run or 30 seconds have passed. The predicate is tested before
    // sleeping, so an answer that came earlier returns at once, and a spurious wake-up goes back
    // to sleep.
    bool Wait() {
        std::unique_lock<std::mutex> lock(_mutex);
        _done.wait_for(lock, std::chrono::seconds(30), [this] { return _finished; });
        // False in two cases: the time ran out with _finished still false, or OnTaskFailed
        // finished the wait with _answered false.
        return _finished && _answered;
    }

private:
    void Finish(bool answered) {
        // Wait tests the flags under the same mutex, so the change cannot fall between its test
        // and its sleep and leave the notification unheard.
        const std::lock_guard<std::mutex> lock(_mutex);
        _finished = true;
        _answered = answered;
        _done.notify_all();
    }
    const char* _name;
    std::mutex _mutex;
    std::condition_variable _done;
    bool _finished = false;
    bool _answered = false;
};

QexUloSR<QexXZUQRequestQueryBus> Query(const char* type) {
    QexUloArray<QexXZUQRequestSelector> selectors;
    // Asked for as a double because the server data mixes 40 with 55.5.
    selectors.Append(QexXZUQRequestSelector(QexUloKeyString("length"), QexUloKind_Double));
    selectors.Append(QexXZUQRequestSelector(QexUloKeyString("tags"), QexUloKind_String, true));
    QexXZUQRequestQueryBus* raw = nullptr;
    QexPLMAsyncRequestServices::RequestQueryBusFactory(&raw, selectors, {}, "name ~= 'M*'");
    QexUloSR<QexXZUQRequestQueryBus> request;
    // The holder takes over the raw pointer from the factory, so the request is released with the
    // last holder and callers need no Release.
    request.Attach(raw);
    // The factory call above carries the selectors and the name filter but no type, so it is set
    // here, before the request is executed.
    request->TypeName = QexUloKeyString(type);
    return request;
}

} // namespace

int main() {
    PlmServerData data;
    std::string error;
    if (!data.Load(kServerData, error)) {
        std::printf("server data: %s\n", error.c_str());
        return 1;
    }
    // The data is moved into the server, so the local object must not be used after this.
    PlmTestServer server(std::move(data));
    if (!server.Start()) {
        std::printf("the loopback server could not start\n");
        return 1;
    }
    std::printf("loopback PLM server on %s\n", server.Root().c_str());

    QexPLMAdapterTesting::Connection plm1;
    plm1.repository = "PLM1";
    plm1.identifier = "demo";
    plm1.parameters = {{"Environment.ServerName", "127.0.0.1"},
                       {"Environment.ServerPort", std::to_string(server.Port())}};
    // The instance has to be registered, with the port of the started server, before
    // UpdateConnectionParameters passes connections to the asynchronous layer.
    QexPLMAdapterTesting::AddInstance(plm1);
    if (FAILED(QexAsyncXZUQUtils::UpdateConnectionParameters())) {
        std::printf("the PLM1 connection could not be handed to the asynchronous layer\n");
        return 1;
    }
    QexIvdAsyncServices::Session session;
    QexIvdAsyncServices::GetCurrentSession(session);
    std::printf("connected PLM1 instance, queries go to %s\n\n", session.address.c_str());

    QexPLMAsyncRequestServices services;
    bool ok = true;

    std::printf("QueryBus on Bolt, waiting for the answer:\n");
    {
        QexUloSR<PrintingCallback> callback;
        callback.Attach(new PrintingCallback("Bolt"));
        const Clock::time_point start = Clock::now();
        // The temporary from Query lives to the end of this statement, so the request is held for
        // the whole call. With false as last argument the callback runs before the call returns,
        // and the time printed next covers the printing of the rows too.
        const HRESULT hr = services.ExecuteXZUQQueries(Query("Bolt").Get(), callback.Get(), false);
        std::printf("  returned 0x%08X after %.1f ms, answer already given\n\n", static_cast<unsigned>(hr),
                    MillisecondsSince(start));
        // A failed call skips Wait, which could otherwise sit out its 30 seconds for an answer
        // that is not coming.
        ok = ok && SUCCEEDED(hr) && callback->Wait();
    }

    std::printf("QueryBus on Nut, not waiting:\n");
    {
        QexUloSR<PrintingCallback> callback;
        callback.Attach(new PrintingCallback("Nut"));
        const Clock::time_point start = Clock::now();
        const HRESULT hr = services.ExecuteXZUQQueries(Query("Nut").Get(), callback.Get(), true);
        std::printf("  returned 0x%08X after %.1f ms, answer to come on an engine thread\n",
                    static_cast<unsigned>(hr), MillisecondsSince(start));
        // Waiting before the next print makes the second time cover the whole round trip; both
        // times count from the same start, so the first shows how soon the call gave control back.
        const bool answered = SUCCEEDED(hr) && callback->Wait();
        std::printf("  answered after %.1f ms\n\n", MillisecondsSince(start));
        ok = ok && answered;
    }

    std::printf("the server received %zu requests\n", server.Requests().size());
    server.Stop();
    QexPLMAdapterTesting::Reset();
    // Zero means that both queries were answered; one failure or timeout is enough for 1.
    return ok ? 0 : 1;
}
