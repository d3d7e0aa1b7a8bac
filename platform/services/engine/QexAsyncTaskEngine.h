#pragma once
// The scheduler behind the engine's facades (factory, services, builder services, manager): logical
// tasks, physical tasks, builder groups, the worker threads, the watchdog of time-outs and the test
// hooks. One per process. Not for direct use outside the engine.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <qex/AsyncTasksBuilderSettings.h>
#include <qex/QexAsyncHttpRequest.h>
#include <qex/QexAsyncHttpTransport.h>
#include <qex/QexAsyncRequest.h>
#include <qex/QexAsyncTaskListener.h>
#include <qex/QexHResult.h>
#include <qex/QexIAsyncTaskCompletionCallBackBase.h>
#include <qex/QexUuid.h>

namespace xZUQRequest {
struct Elem;
}

class QexAsyncTaskEngine {
public:
    static QexAsyncTaskEngine& Get();
    ~QexAsyncTaskEngine();

    HRESULT CreateLogical(const std::string& iName, QexIAsyncTaskCompletionCallBackBase* iCallback,
                          QexUuid& ioId);
    HRESULT CreatePhysical(const QexUuid& iId, QexAsyncRequest* iRequest,
                           QexIAsyncTaskCompletionCallBackBase* iCallback, const QexUuid& iLogical);
    HRESULT CreateBuilder(const AsyncTasksBuilderSettings& iSettings, QexAsyncHttpRequest* iRequest,
                          QexIAsyncTaskCompletionCallBackBase* iCallback, const QexUuid& iLogical);
    HRESULT CompleteBuilder(const QexUuid& iBuilder);
    HRESULT FeedBuilder(const QexUuid& iTask, const xZUQRequest::Elem* iElement, QexAsyncRequest_Type iKind,
                        bool iOverwrite);
    HRESULT Start(const QexUuid& iLogical, bool iWait);
    HRESULT Wait(const QexUuid& iLogical);
    HRESULT SetNotifyProgression(const QexUuid& iLogical, bool iOn);
    HRESULT AddListener(const QexUuid& iLogical, QexAsyncTaskListener* iListener);
    HRESULT AddVirtual(const QexUuid& iParent, const QexUuid& iChild);

    void SetWorkerCount(int iCount);
    int GetWorkerCount();
    void SetTimeouts(std::int64_t iConnectMs, std::int64_t iTotalMs);
    std::int64_t GetConnectTimeoutMs();
    std::int64_t GetTotalTimeoutMs();
    void Shutdown();

    // Seams of the test hooks (QexAsyncEngineTesting): a transport used instead of the default one
    // (null: the default), and the inline mode.
    void SetTransportOverride(std::shared_ptr<QexAsyncHttpTransport> iTransport);
    std::shared_ptr<QexAsyncHttpTransport> GetTransport();
    void SetInline(bool iOn);

    struct Logical;
    struct Builder;
    struct Physical;

private:
    struct Item {
        std::shared_ptr<Physical> task;     // a physical task to run, or
        std::shared_ptr<Builder> aggregate; // a group's aggregate completion to report
        std::shared_ptr<Logical> logical;
    };

    QexAsyncTaskEngine() = default;

    // Everything below runs with _mutex held unless said.
    std::shared_ptr<Physical> _makePhysical(const QexUuid& iId, QexAsyncRequest* iRequest,
                                            QexIAsyncTaskCompletionCallBackBase* iCallback,
                                            const std::shared_ptr<Logical>& iLogical,
                                            const std::shared_ptr<Builder>& iBuilder);
    // Without wakeWorker the item waits for a thread that looks at the queue anyway (a waiting caller).
    void _myQueue(Item iItem, bool iWakeWorker = true);
    void _queueReadyAggregate(const std::shared_ptr<Builder>& iBuilder);
    void _ensureWorkers();
    // The first queued item of the task's family (HTTP tasks and aggregates only, when asked).
    bool _takeFamilyItem(const std::shared_ptr<Logical>& iLogical, Item& oItem, bool iHttpOnly);
    bool _inFamily(const Logical* iAncestor, const Logical* iLogical) const;
    std::shared_ptr<std::recursive_mutex> _callbackLock(QexIAsyncTaskCompletionCallBackBase* iCallback);
    // One pending unit of the logical task ended; finishes it (and its parents) when it was the last.
    void _settle(std::unique_lock<std::mutex>& ioLock, std::shared_ptr<Logical> iLogical);
    void _makeSubTasks(std::unique_lock<std::mutex>& ioLock, const std::shared_ptr<Builder>& iBuilder,
                       std::vector<QexAsyncHttpRequest*>& ioRequests);

    // Run without the lock.
    void _run(Item& iItem);
    void _runPhysical(const std::shared_ptr<Physical>& iTask);
    void _runAggregate(const std::shared_ptr<Builder>& iBuilder);
    void _workerLoop();
    void _watchdogLoop();
    // callerRuns: a thread that is not a worker runs queued HTTP work of the task while it waits.
    void _waitDone(const std::shared_ptr<Logical>& iLogical, bool iCallerRuns);

    std::mutex _mutex; // guards every member below
    std::condition_variable _workCv;
    std::condition_variable _doneCv; // any task ended or any item was queued
    std::condition_variable _watchCv;
    std::deque<Item> _queue;
    std::unordered_map<QexUuid, std::shared_ptr<Logical>> _logicals;
    std::unordered_map<QexUuid, std::shared_ptr<Builder>> _builders;
    std::unordered_map<QexUuid, std::shared_ptr<Physical>> _physicals; // created and not ended
    std::unordered_map<void*, std::weak_ptr<std::recursive_mutex>> _callbackLocks;
    std::vector<std::thread> _workers;
    std::thread _watchdog;
    int _workerCount = 4;
    std::int64_t _connectTimeoutMs = 10000;
    std::int64_t _totalTimeoutMs = 120000;
    bool _stopping = false;
    bool _inline = false;
    std::shared_ptr<QexAsyncHttpTransport> _transportOverride;
};
