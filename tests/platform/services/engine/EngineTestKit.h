/*
 * Records what the engine reports about a task, so that a test can let worker threads do the work
 * and check the results from its own thread. LogicalWith puts requests under one new logical task
 * that reports to a RecordingCallback. On completion the callback copies the context into a Seen,
 * runs the test's hook, then stores the record under a mutex. Tests read the records through
 * Snapshot, after a start-and-wait call or a WaitFor. gtest has to be included before this header,
 * because LogicalWith uses EXPECT_EQ.
 */
#pragma once
// Callbacks, requests and listeners that record what the engine does, for the engine tests. Every wait
// is bounded.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <qex/QexAsyncHttpRequest.h>
#include <qex/QexAsyncTaskCompletionCallBackBase_NG.h>
#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexAsyncTasksFactory_NG.h>
#include <qex/QexAsyncTasksServices_NG.h>
#include <qex/QexUloSR.h>

namespace enginetest {

constexpr auto kBound = std::chrono::seconds(20);

// What one completion reported.
struct Seen {
    int status;
    bool completion;
    bool aggregate;
    int state;
    unsigned outcome;
    QexUuid group;
    bool hasResult;
    int httpStatus;
    bool hasAnswer;
    std::string answer;
    std::thread::id thread;
};

class RecordingCallback : public QexAsyncTaskCompletionCallBackBase_NG {
public:
    HRESULT OnTaskCompleted(QexAsyncTaskContextBase_NG* c) override {
        // fetch_add gives the count before the call, so anything but 0 means another thread is
        // still inside. With two calls at once, the first gets 0 and the second gets 1 and sets
        // the flag, which this class never clears.
        if (_inside.fetch_add(1) != 0)
            overlapped = true;
        Seen s{c->GetStatus(),
               c->IsCompletion(),
               c->IsAggregate(),
               c->GetState(),
               c->GetOutcome(),
               c->GetGroupId(),
               false,
               0,
               false,
               {},
               std::this_thread::get_id()};
        if (auto* r = c->GetHttpResult()) {
            s.hasResult = true;
            s.httpStatus = r->GetHTTPStatus();
            s.hasAnswer = r->HasHTTPFullAnswer();
            s.answer = r->GetHTTPFullAnswerBytes();
        }
        // Some work inside the call, so that overlapping calls would be seen.
        for (int i = 0; i < 200; ++i)
            std::this_thread::yield();
        // The hook runs before this completion is stored and without the mutex held, so it may
        // take a Snapshot, which shows earlier completions only. Set onCompleted before the start,
        // since nothing guards reading it here.
        if (onCompleted)
            onCompleted(c);
        {
            std::lock_guard lock(_mutex);
            seen.push_back(s);
        }
        _inside.fetch_sub(1);
        _cv.notify_all();
        return S_OK;
    }
    HRESULT OnTaskProgressed(QexAsyncTaskContextBase_NG*) override {
        ++progressed;
        return S_OK;
    }
    // Waits (bounded) for n completions.
    bool WaitFor(std::size_t n) {
        // Gives false when the bound passes with fewer than n records.
        std::unique_lock lock(_mutex);
        return _cv.wait_for(lock, kBound, [&] { return seen.size() >= n; });
    }
    std::vector<Seen> Snapshot() {
        std::lock_guard lock(_mutex);
        return seen;
    }

    std::function<void(QexAsyncTaskContextBase_NG*)> onCompleted;
    std::atomic<bool> overlapped{false};
    std::atomic<int> progressed{0};

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    std::vector<Seen> seen;
    std::atomic<int> _inside{0};
};

inline QexUloSR<RecordingCallback> NewCallback() {
    QexUloSR<RecordingCallback> cb;
    // Attach takes over the reference from new, which is why tests can expect a count of 1 once
    // the engine has let go.
    cb.Attach(new RecordingCallback());
    return cb;
}

// A plain GET of an absolute URL.
inline QexUloSR<QexAsyncHttpRequest>
PlainRequest(const std::string& url = "http://127.0.0.1:9/plain",
             QexAsyncHttpRequest::Method method = QexAsyncHttpRequest::GET, const std::string& body = "") {
    QexAsyncHttpRequest::Params p;
    p.method = method;
    p.args.url = url;
    p.args.body = body;
    QexUloSR<QexAsyncHttpRequest> r;
    r.Attach(new QexAsyncHttpRequest(p));
    return r;
}

// Makes a logical task with physical tasks over the requests; gives the logical id.
inline QexUuid LogicalWith(QexIAsyncTaskCompletionCallBackBase* cb,
                           const std::vector<QexAsyncRequest*>& requests, const char* name = "test") {
    QexAsyncTasksFactory_NG factory;
    QexUuid id = QexUuid::Null();
    EXPECT_EQ(S_OK, factory.CreateAsyncParallelLogicalTask(QexUnicodeString(name), cb, id));
    for (QexAsyncRequest* r : requests)
        EXPECT_EQ(S_OK, factory._CreatePhysicalTask(QexUuid(), r, cb, id));
    return id;
}

} // namespace enginetest
