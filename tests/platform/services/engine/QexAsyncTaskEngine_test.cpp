// The engine's guarantees, over the injectable transport: start-and-wait returns after every callback,
// one completion per task, one aggregate per builder group, serialised completions per callback, nested
// waits without deadlock, the split protocol, cancellation by shutdown and time-out.
#include <gtest/gtest.h>

#include <future>

#include <qex/QexAsyncEngineTesting.h>
#include <qex/QexAsyncStreamedRequest.h>
#include <qex/QexAsyncTasksBuilderServices.h>
#include <qex/QexAsyncTasksManager.h>
#include <qex/QexIvdAsyncServices.h>

#include "EngineTestKit.h"

namespace xZUQRequest {
// ElementMethod takes a pointer to this type, so it must be defined under exactly this name and
// namespace. count is how many elements one call adds.
struct Elem {
    int count;
};
} // namespace xZUQRequest

namespace {

using namespace enginetest;
using QexAsyncEngineTesting::Reply;

QexUuid g_null = QexUuid::Null();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        QexAsyncEngineTesting::ClearRecord();
        // The words in the URL choose the reply: "missing" gives an answered 404, "refused" a
        // connection that never came about, other URLs the reply's default status. The answer
        // repeats the URL as its second chunk, so a test can tell which request it belongs to.
        QexAsyncEngineTesting::SetHandler([](const QexAsyncHttpOutgoing& r, const QexAsyncHttpReceiver&) {
            Reply reply;
            if (r.url.find("missing") != std::string::npos)
                reply.status = 404;
            if (r.url.find("refused") != std::string::npos)
                reply.connected = false;
            reply.chunks = {"answer of ", r.url};
            return reply;
        });
    }
    void TearDown() override {
        QexAsyncTasksManager::GetInstance()->Shutdown();
        QexAsyncEngineTesting::ResetTransport();
    }
    QexAsyncTasksServices_NG services;
    QexAsyncTasksFactory_NG factory;
};

// A logical server request that splits into `parts` sub-requests of its own kind and counts the calls
// of the split protocol.
class SplittingRequest : public QexAsyncHttpRequest {
public:
    SplittingRequest(int parts, const char* path = "part")
        : QexAsyncHttpRequest(QexAsyncRequest_XZUQ, QexAsyncAnswer_TCL, false), _parts(parts), _path(path) {}
    bool IsEnoughElements() override {
        ++enoughAsked;
        return elements >= 2;
    }
    // The final split hands out a fixed number of parts, a live one as many as there are elements
    // waiting. After adding 1 and then 2 elements, a live split gives three parts, part0 to part2,
    // and sets elements back to 0 so that they are not handed out again.
    HRESULT GetSubRequests(std::vector<QexAsyncHttpRequest*>& out, bool final) override {
        (final ? finalSplits : liveSplits) += 1;
        const int n = final ? _parts : elements;
        for (int i = 0; i < n; ++i) {
            // Sub-requests have 0 parts of their own. The reference from new goes out with the
            // pointer; nothing here releases it.
            auto* r = new SplittingRequest(0);
            r->SetRelativePath(QexString(_path + std::to_string(i)));
            out.push_back(r);
        }
        if (!final)
            elements = 0;
        return S_OK;
    }
    HRESULT GetElementAdder(ElementMethod& m) override {
        // The cast turns a method of this class into a method pointer of the base class. That is
        // valid as long as it is called on a SplittingRequest, which the request giving it out is.
        m = static_cast<ElementMethod>(&SplittingRequest::Add);
        return S_OK;
    }
    HRESULT SetDuplicateElementsExt(int mode) override {
        duplicateMode = mode;
        return S_OK;
    }
    HRESULT Add(const xZUQRequest::Elem* e) {
        elements += e->count;
        // S_FALSE is a success code, so a caller that compares with S_OK alone would take an
        // accepted element for a refused one.
        return e->count > 1 ? S_FALSE : S_OK;
    }
    int enoughAsked = 0, liveSplits = 0, finalSplits = 0, elements = 0, duplicateMode = -1;

private:
    int _parts;
    std::string _path;
};

TEST_F(EngineTest, StartAndWaitReturnsAfterEveryCompletionWithOneEach) {
    QexIvdAsyncServices::UpdateConnectionParameters(QexBinary(), QexUnicodeString("PLM1"),
                                                    QexUnicodeString("http://127.0.0.1:9/root"),
                                                    QexUnicodeString());
    auto cb = NewCallback();
    auto ok = PlainRequest("http://127.0.0.1:9/ok");
    auto missing = PlainRequest("http://127.0.0.1:9/missing");
    auto refused = PlainRequest("http://127.0.0.1:9/refused");
    const QexUuid id = LogicalWith(cb.Get(), {ok.Get(), missing.Get(), refused.Get()});
    ASSERT_EQ(S_OK, services.StartAsyncTaskAndWait(id));
    const auto seen = cb->Snapshot();
    ASSERT_EQ(3u, seen.size()); // no aggregate for direct physical tasks
    int ran200 = 0, ran404 = 0, notRun = 0;
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.completion);
        EXPECT_FALSE(s.aggregate);
        EXPECT_EQ(10, s.state);
        EXPECT_TRUE(s.group.IsNull());
        ASSERT_TRUE(s.hasResult);
        // The order of the tests matters: a request that never connected is sorted out by its
        // status before httpStatus is looked at. It still has a result object, but no answer,
        // whereas the 404 keeps its answer and differs from a success by the outcome.
        if (s.status == -3) {
            ++notRun;
            EXPECT_EQ(2u, s.outcome);
            EXPECT_FALSE(s.hasAnswer);
        } else if (s.httpStatus == 404) {
            ++ran404;
            EXPECT_EQ(2u, s.outcome);
            EXPECT_EQ("answer of http://127.0.0.1:9/missing", s.answer);
        } else {
            ++ran200;
            EXPECT_EQ(0, s.status);
            EXPECT_EQ(1u, s.outcome);
        }
    }
    EXPECT_EQ(1, ran200);
    EXPECT_EQ(1, ran404);
    EXPECT_EQ(1, notRun);
    EXPECT_FALSE(cb->overlapped);
    // The engine let go of the requests and of the callback.
    EXPECT_EQ(1u, ok->GetRefCount());
    EXPECT_EQ(1u, cb->GetRefCount());
}

TEST_F(EngineTest, UnknownTasksAreRefusedOrNotWaitedFor) {
    // No task was made under these ids. Starting one is an error, but waiting for one succeeds, as
    // there is nothing to wait for.
    EXPECT_EQ(E_INVALIDARG, services.StartAsyncTaskAndWait(QexUuid()));
    EXPECT_EQ(S_OK, services.WaitAsyncTask(QexUuid()));
    auto cb = NewCallback();
    EXPECT_EQ(E_INVALIDARG,
              factory._CreatePhysicalTask(QexUuid(), PlainRequest().Get(), cb.Get(), QexUuid()));
    EXPECT_EQ(E_INVALIDARG,
              factory._CreatePhysicalTask(QexUuid(), nullptr, cb.Get(), LogicalWith(cb.Get(), {})));
}

TEST_F(EngineTest, AsynchronousStartReportsOnWorkersAndWaitWaits) {
    QexIvdAsyncServices::UpdateConnectionParameters(QexBinary(), QexUnicodeString("PLM1"),
                                                    QexUnicodeString("http://127.0.0.1:9/root"),
                                                    QexUnicodeString());
    auto cb = NewCallback();
    // keep owns the requests while requests holds bare pointers. These stay valid when keep grows,
    // since they point to the requests and not to the vector's entries.
    std::vector<QexUloSR<QexAsyncHttpRequest>> keep;
    std::vector<QexAsyncRequest*> requests;
    for (int i = 0; i < 8; ++i) {
        keep.push_back(PlainRequest("http://127.0.0.1:9/r" + std::to_string(i)));
        requests.push_back(keep.back().Get());
    }
    const QexUuid id = LogicalWith(cb.Get(), requests);
    ASSERT_EQ(S_OK, services.StartAsyncTask(id));
    ASSERT_EQ(S_OK, services.WaitAsyncTask(id));
    const auto seen = cb->Snapshot();
    ASSERT_EQ(8u, seen.size());
    // With a plain start the waiting thread does none of the reporting; each of the eight
    // completions comes from another thread.
    for (const Seen& s : seen)
        EXPECT_NE(std::this_thread::get_id(), s.thread);
}

TEST_F(EngineTest, BuilderGroupsEndWithOneAggregateAlsoWhenEmpty) {
    QexIvdAsyncServices::UpdateConnectionParameters(QexBinary(), QexUnicodeString("PLM1"),
                                                    QexUnicodeString("http://127.0.0.1:9/root/"),
                                                    QexUnicodeString());
    QexAsyncTasksBuilderServices builders;
    // The round with 0 parts shows that a group without any task still reports its aggregate: one
    // completion, against four for 3 parts.
    for (const int parts : {3, 0}) {
        auto cb = NewCallback();
        const QexUuid logical = LogicalWith(cb.Get(), {}, "xZUQ_QueryBus");
        QexUloSR<SplittingRequest> request;
        request.Attach(new SplittingRequest(parts));
        AsyncTasksBuilderSettings settings;
        settings.checkDuplicates = settings.duplicatesAcrossParts = true;
        settings.builderId = QexUuid();
        ASSERT_EQ(S_OK, factory._CreateTasksBuilder(settings, &QexAsyncTasksFactory_NG::_BasicTaskCreator,
                                                    request.Get(), cb.Get(), logical));
        EXPECT_EQ(2, request->duplicateMode);
        // Completing runs the final split and closes the builder, so a second call gets
        // E_UNEXPECTED and finalSplits stays at 1.
        ASSERT_EQ(S_OK, builders.CompleteAsyncTasksBuilder(settings.builderId));
        EXPECT_EQ(E_UNEXPECTED, builders.CompleteAsyncTasksBuilder(settings.builderId));
        ASSERT_EQ(S_OK, services.StartAsyncTaskAndWait(logical));
        const auto seen = cb->Snapshot();
        ASSERT_EQ(static_cast<std::size_t>(parts) + 1, seen.size());
        for (int i = 0; i < parts; ++i) {
            EXPECT_FALSE(seen[i].aggregate);
            EXPECT_EQ(settings.builderId, seen[i].group);
            EXPECT_EQ(1u, seen[i].outcome);
        }
        // back() can be taken for the aggregate because it is reported after all the parts. It
        // sums up a group and has no HTTP exchange of its own, hence no result.
        const Seen& last = seen.back();
        EXPECT_TRUE(last.completion && last.aggregate);
        EXPECT_EQ(settings.builderId, last.group);
        EXPECT_EQ(0, last.status);
        EXPECT_EQ(1u, last.outcome);
        EXPECT_FALSE(last.hasResult);
        EXPECT_EQ(1, request->finalSplits);
        EXPECT_EQ(0, request->liveSplits);
        EXPECT_EQ(1u, request->GetRefCount());
    }
    // Sub-requests were posted to root + relative path, joined by one "/".
    const auto posts = QexAsyncEngineTesting::GetRecord().posts;
    // The record is cleared in SetUp only, so it spans both rounds: 3 posts from the first, none
    // from the second and none for the aggregates.
    ASSERT_EQ(3u, posts.size());
    EXPECT_EQ(QexAsyncHttpRequest::POST, posts[0].method);
    // rfind with start 0 can match at position 0 only, so this checks the beginning of the URL.
    EXPECT_EQ(0u, posts[0].url.rfind("http://127.0.0.1:9/root/part", 0));
}

TEST_F(EngineTest, AFailedPartMakesTheAggregateAFailure) {
    QexIvdAsyncServices::UpdateConnectionParameters(
        QexBinary(), QexUnicodeString("PLM1"), QexUnicodeString("http://127.0.0.1:9/"), QexUnicodeString());
    QexAsyncTasksBuilderServices builders;
    auto cb = NewCallback();
    const QexUuid logical = LogicalWith(cb.Get(), {});
    QexUloSR<SplittingRequest> request;
    // The paths become missing0 and missing1, which the handler answers with 404, so both parts
    // end with outcome 2 and the aggregate takes it over.
    request.Attach(new SplittingRequest(2, "missing"));
    AsyncTasksBuilderSettings settings;
    settings.builderId = QexUuid();
    ASSERT_EQ(S_OK, factory._CreateTasksBuilder(settings, nullptr, request.Get(), cb.Get(), logical));
    ASSERT_EQ(S_OK, builders.CompleteAsyncTasksBuilder(settings.builderId));
    ASSERT_EQ(S_OK, services.StartAsyncTaskAndWait(logical));
    const auto seen = cb->Snapshot();
    ASSERT_EQ(3u, seen.size());
    EXPECT_TRUE(seen.back().aggregate);
    EXPECT_EQ(2u, seen.back().outcome);
}

TEST_F(EngineTest, SplitProtocolAsksForLivePartsOnlyWhenEnoughAndTheFinalOnce) {
    QexIvdAsyncServices::UpdateConnectionParameters(
        QexBinary(), QexUnicodeString("PLM1"), QexUnicodeString("http://127.0.0.1:9/"), QexUnicodeString());
    QexAsyncTasksBuilderServices builders;
    auto cb = NewCallback();
    const QexUuid logical = LogicalWith(cb.Get(), {});
    QexUloSR<SplittingRequest> request;
    request.Attach(new SplittingRequest(1));
    AsyncTasksBuilderSettings settings;
    settings.builderId = QexUuid();
    ASSERT_EQ(S_OK, factory._CreateTasksBuilder(settings, nullptr, request.Get(), cb.Get(), logical));
    EXPECT_EQ(0, request->duplicateMode);
    EXPECT_EQ(0, request->enoughAsked); // nothing asked at creation
    // The first element brings the total to 1, too few for a split. The second adds 2, the total
    // of 3 passes the threshold of 2 and three live parts are made in one split. Elements may be
    // addressed by the builder's id or by the logical task's id.
    xZUQRequest::Elem one{1}, two{2};
    EXPECT_EQ(S_OK, builders.AddElements(settings.builderId, &one, QexAsyncRequest_XZUQ));
    EXPECT_EQ(1, request->enoughAsked);
    EXPECT_EQ(0, request->liveSplits);
    // S_FALSE (accepted) also asks; now there are enough: one live split.
    EXPECT_EQ(S_FALSE, builders.AddElements(logical, &two, QexAsyncRequest_XZUQ));
    EXPECT_EQ(2, request->enoughAsked);
    EXPECT_EQ(1, request->liveSplits);
    EXPECT_EQ(E_INVALIDARG, builders.AddElements(settings.builderId, &one, QexAsyncRequest_WebService));
    EXPECT_EQ(E_NOTIMPL, builders.OverwriteWhereClause(settings.builderId, &one, QexAsyncRequest_XZUQ));
    ASSERT_EQ(S_OK, builders.CompleteAsyncTasksBuilder(settings.builderId));
    EXPECT_EQ(1, request->finalSplits);
    // A completed builder no longer takes elements; the final part made above comes from the
    // constructor's 1, not from elements left over.
    EXPECT_EQ(E_INVALIDARG, builders.AddElements(settings.builderId, &one, QexAsyncRequest_XZUQ));
    ASSERT_EQ(S_OK, services.StartAsyncTaskAndWait(logical));
    const auto seen = cb->Snapshot();
    ASSERT_EQ(5u, seen.size()); // 3 live parts, 1 final part, the aggregate
    EXPECT_TRUE(seen.back().aggregate);
}

TEST_F(EngineTest, CompletionsOfOneCallbackNeverOverlap) {
    // Four workers and three logical tasks that share one callback give 36 completions with many
    // chances to collide. All three are started before the first wait, so that they can run side
    // by side.
    QexAsyncTasksManager::GetInstance()->SetWorkerCount(4);
    auto cb = NewCallback();
    std::vector<QexUloSR<QexAsyncHttpRequest>> keep;
    std::vector<QexUuid> logicals;
    for (int l = 0; l < 3; ++l) {
        std::vector<QexAsyncRequest*> requests;
        for (int i = 0; i < 12; ++i) {
            keep.push_back(PlainRequest("http://127.0.0.1:9/x"));
            requests.push_back(keep.back().Get());
        }
        logicals.push_back(LogicalWith(cb.Get(), requests));
    }
    for (const QexUuid& l : logicals)
        ASSERT_EQ(S_OK, services.StartAsyncTask(l));
    for (const QexUuid& l : logicals)
        ASSERT_EQ(S_OK, services.WaitAsyncTask(l));
    EXPECT_EQ(36u, cb->Snapshot().size());
    EXPECT_FALSE(cb->overlapped);
}

TEST_F(EngineTest, NestedWaitsOnWorkersDoNotDeadlock) {
    QexAsyncTasksManager::GetInstance()->SetWorkerCount(1);
    // Two callbacks are needed: completions of one callback are serialised, so nested tasks
    // reporting to outer would wait for the call that is waiting for them.
    auto inner = NewCallback();
    auto outer = NewCallback();
    QexAsyncTasksServices_NG& s = services;
    outer->onCompleted = [&](QexAsyncTaskContextBase_NG*) {
        // From the only worker: a nested start-and-wait, whose work this worker must run itself.
        const QexUuid nested = LogicalWith(inner.Get(), {PlainRequest().Get(), PlainRequest().Get()});
        EXPECT_EQ(S_OK, s.StartAsyncTaskAndWait(nested));
        EXPECT_EQ(2u, inner->Snapshot().size());
    };
    // The temporary request is released at the end of this statement, before the task starts, so
    // the engine has to hold a reference of its own.
    const QexUuid id = LogicalWith(outer.Get(), {PlainRequest().Get()});
    // The start runs on another thread so that a deadlock shows as a missed time bound in the test
    // thread.
    auto done = std::async(std::launch::async, [&] { return s.StartAsyncTaskAndWait(id); });
    ASSERT_EQ(std::future_status::ready, done.wait_for(kBound));
    EXPECT_EQ(S_OK, done.get());
    EXPECT_EQ(1u, outer->Snapshot().size());
}

TEST_F(EngineTest, AParentWaitsForItsVirtualChild) {
    auto cb = NewCallback();
    const QexUuid parent = LogicalWith(cb.Get(), {}, "parent");
    const QexUuid child = LogicalWith(cb.Get(), {PlainRequest().Get()}, "HTTP_CLIENT");
    ASSERT_EQ(S_OK, QexAsyncTasksManager::GetInstance()->AddVirtualLogicalTaskToLogicalTask(parent, child));
    // The reverse link would make each task wait for the other, so it is refused.
    EXPECT_EQ(E_INVALIDARG,
              QexAsyncTasksManager::GetInstance()->AddVirtualLogicalTaskToLogicalTask(child, parent));
    ASSERT_EQ(S_OK, services.StartAsyncTask(parent));
    ASSERT_EQ(S_OK, services.StartAsyncTask(child));
    // Both tasks are started separately, but only the parent is waited for. The parent has no
    // requests of its own, so finding the child's completion shows that the wait covered it.
    ASSERT_EQ(S_OK, services.WaitAsyncTask(parent));
    EXPECT_EQ(1u, cb->Snapshot().size());
}

// Blocks every exchange until the engine cancels it.
Reply BlockUntilCancelled(const QexAsyncHttpOutgoing&, const QexAsyncHttpReceiver& receiver,
                          std::atomic<int>& entered) {
    // entered tells the test that an exchange is running and how many ever began. The time bound
    // keeps a missed cancellation from hanging the worker. The reply is unconnected either way,
    // which makes the task report -3.
    ++entered;
    const auto until = std::chrono::steady_clock::now() + kBound;
    while (!receiver.IsCancelled() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    Reply reply;
    reply.connected = false;
    return reply;
}

TEST_F(EngineTest, ShutdownCancelsQueuedAndRunningTasksEachReportingOneFailure) {
    // With one worker, the first request occupies it inside the handler while the other two stay
    // queued.
    QexAsyncTasksManager::GetInstance()->SetWorkerCount(1);
    std::atomic<int> entered{0};
    QexAsyncEngineTesting::SetHandler([&](const QexAsyncHttpOutgoing& r, const QexAsyncHttpReceiver& rc) {
        return BlockUntilCancelled(r, rc, entered);
    });
    auto cb = NewCallback();
    const QexUuid id =
        LogicalWith(cb.Get(), {PlainRequest().Get(), PlainRequest().Get(), PlainRequest().Get()});
    ASSERT_EQ(S_OK, services.StartAsyncTask(id));
    const auto until = std::chrono::steady_clock::now() + kBound;
    // Shutdown must not come before an exchange has begun, or the test would cover queued tasks
    // only.
    while (entered.load() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_EQ(1, entered.load());
    QexAsyncTasksManager::GetInstance()->Shutdown();
    ASSERT_TRUE(cb->WaitFor(3));
    const auto seen = cb->Snapshot();
    ASSERT_EQ(3u, seen.size());
    for (const Seen& s : seen) {
        EXPECT_EQ(-3, s.status);
        EXPECT_EQ(2u, s.outcome);
    }
    EXPECT_EQ(1, entered.load()); // the queued ones never posted
    EXPECT_EQ(1u, cb->GetRefCount());
    // The engine starts again.
    SetUp();
    // SetUp has put the answering handler back in place of the blocking one, so this request ends
    // at once.
    auto again = NewCallback();
    ASSERT_EQ(S_OK, services.StartAsyncTaskAndWait(LogicalWith(again.Get(), {PlainRequest().Get()})));
    EXPECT_EQ(1u, again->Snapshot().size());
}

TEST_F(EngineTest, ATimedOutTaskIsCancelledAndReportsAFailure) {
    QexAsyncTasksManager::GetInstance()->SetTimeouts(50, 100);
    std::atomic<int> entered{0};
    QexAsyncEngineTesting::SetHandler([&](const QexAsyncHttpOutgoing& r, const QexAsyncHttpReceiver& rc) {
        return BlockUntilCancelled(r, rc, entered);
    });
    auto cb = NewCallback();
    ASSERT_EQ(S_OK, services.StartAsyncTaskAndWait(LogicalWith(cb.Get(), {PlainRequest().Get()})));
    const auto seen = cb->Snapshot();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(-3, seen[0].status);
    // GetInstance gives the same manager to later tests, so the short time-outs must not stay.
    QexAsyncTasksManager::GetInstance()->SetTimeouts(10000, 120000);
}

TEST_F(EngineTest, InlineModeRunsEverythingOnTheCallersThread) {
    QexAsyncEngineTesting::SetInline(true);
    auto cb = NewCallback();
    ASSERT_EQ(S_OK,
              services.StartAsyncTask(LogicalWith(cb.Get(), {PlainRequest().Get(), PlainRequest().Get()})));
    // There was no wait: in inline mode StartAsyncTask returns when the work is done, so both
    // records are already there.
    const auto seen = cb->Snapshot();
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(std::this_thread::get_id(), seen[0].thread);
    QexAsyncEngineTesting::SetInline(false);
}

} // namespace

namespace {

class StreamedRequest : public QexAsyncStreamedRequest {
public:
    explicit StreamedRequest(bool fail) : QexAsyncStreamedRequest(QexAsyncRequest_PLMQuery), _fail(fail) {}
    HRESULT RunSync(QexIAsyncTaskCompletionCallBackBase* callback) override {
        ranWith = callback;
        thread = std::this_thread::get_id();
        AddProgressDataInContext(3, 7);
        // The request states its own result: RunSync returns S_OK even when it fails, and the
        // status set here decides the outcome.
        SetRequestStatus(_fail ? kStatusFailed : kStatusDone);
        return S_OK;
    }
    QexIAsyncTaskCompletionCallBackBase* ranWith = nullptr;
    std::thread::id thread;

private:
    bool _fail;
};

TEST_F(EngineTest, StreamedRequestsRunOnAWorkerAndReportTheirOwnContext) {
    for (const bool fail : {false, true}) {
        auto cb = NewCallback();
        QexUloSR<StreamedRequest> request;
        request.Attach(new StreamedRequest(fail));
        // Reset in each round, so that the values of the first cannot satisfy the checks of the
        // second. The hook writes them on the reporting thread, and they are read once the start
        // has returned.
        std::int64_t done = 0, total = 0;
        cb->onCompleted = [&](QexAsyncTaskContextBase_NG* c) {
            ASSERT_NE(nullptr, c->GetExtension());
            done = c->GetExtension()->GetProgressDone();
            total = c->GetExtension()->GetProgressTotal();
        };
        ASSERT_EQ(S_OK, services.StartAsyncTaskAndWait(LogicalWith(cb.Get(), {request.Get()})));
        const auto seen = cb->Snapshot();
        ASSERT_EQ(1u, seen.size());
        EXPECT_EQ(0, seen[0].status);
        EXPECT_EQ(fail ? 2u : 1u, seen[0].outcome);
        EXPECT_EQ(cb.Get(), request->ranWith);
        EXPECT_NE(std::this_thread::get_id(), request->thread);
        EXPECT_EQ(3, done);
        EXPECT_EQ(7, total);
    }
}

TEST_F(EngineTest, AWaitedStartMixingStreamedAndHttpWorkEndsWithTheStreamedWorkOnAWorker) {
    // The caller runs HTTP work itself while it waits: streamed work must still find a worker awake,
    // whichever comes first.
    for (const bool streamedFirst : {true, false}) {
        auto cb = NewCallback();
        QexUloSR<StreamedRequest> streamed;
        streamed.Attach(new StreamedRequest(false));
        const auto plain = PlainRequest();
        std::vector<QexAsyncRequest*> requests{streamed.Get(), plain.Get()};
        if (!streamedFirst)
            std::swap(requests[0], requests[1]);
        const QexUuid id = LogicalWith(cb.Get(), requests);
        auto done = std::async(std::launch::async, [&] {
            const HRESULT hr = services.StartAsyncTaskAndWait(id);
            // The caller is the thread of std::async and not the test's thread, so its id is
            // brought back for the comparison with the thread that ran RunSync.
            return std::pair(hr, std::this_thread::get_id());
        });
        ASSERT_EQ(std::future_status::ready, done.wait_for(kBound)) << streamedFirst;
        const auto [hr, caller] = done.get();
        EXPECT_EQ(S_OK, hr);
        EXPECT_EQ(2u, cb->Snapshot().size());
        EXPECT_NE(caller, streamed->thread);
    }
}

} // namespace

namespace {

TEST_F(EngineTest, ShutdownFromACallbackCancelsWithoutWaitingForItself) {
    QexAsyncTasksManager::GetInstance()->SetWorkerCount(2);
    auto cb = NewCallback();
    // Shutdown is called from the thread that reports, so waiting for every worker could mean
    // waiting for itself. The hook runs at each completion, so Shutdown also has to cope with a
    // second call.
    cb->onCompleted = [](QexAsyncTaskContextBase_NG*) { QexAsyncTasksManager::GetInstance()->Shutdown(); };
    auto done = std::async(std::launch::async, [&] {
        return services.StartAsyncTaskAndWait(
            LogicalWith(cb.Get(), {PlainRequest().Get(), PlainRequest().Get()}));
    });
    ASSERT_EQ(std::future_status::ready, done.wait_for(kBound));
    EXPECT_EQ(S_OK, done.get());
    EXPECT_EQ(2u, cb->Snapshot().size());
}

} // namespace
