/*
 * Runs requests grouped under logical tasks on workers, on a waiting caller or inline, and reports
 * them to their callbacks. Start puts a logical task's physical tasks in one queue, _runPhysical
 * runs and reports each, and the last sub-task of a completed builder leads to _runAggregate. The
 * logical task's pending count falls with each end; at zero _settle ends it and passes the end on
 * to its parents. _mutex guards the maps, queue and counts and is let go around runs, reports and
 * final releases. A builder's split lock is taken before _mutex, never while holding it.
 */
#include <qex/QexAsyncTaskEngine.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include <qex/QexAsyncEngineEvents.h>
#include <qex/QexAsyncHttpTaskRun.h>
#include <qex/QexAsyncStreamedRequest.h>
#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexUloTime.h>

namespace {

// Set for good by _workerLoop. Such a thread also takes streamed work while it waits, and does not
// join the pool in Shutdown.
thread_local bool t_isWorker = false;
// Engine work a waiting caller runs on its own thread, nested: such a thread counts as a worker for
// Shutdown, so that a callback stopping the engine does not wait for itself.
thread_local int t_runningWork = 0;

// Steady time, so a change of the system clock does not move the deadlines.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Call without _mutex: a Release may run a destructor that calls the engine.
template <class T> void ReleaseAll(std::vector<T*>& items) {
    for (T* p : items)
        if (p)
            p->Release();
    items.clear();
}

} // namespace

// What a caller starts and waits for. It goes from started to finishing to done and never back:
// finishing lets _settle end it once only, and done is what _waitDone looks for. Children are held
// strongly and parents weakly, so the two lists do not keep each other alive.
struct QexAsyncTaskEngine::Logical {
    QexUuid id;
    std::string name;
    QexIAsyncTaskCompletionCallBackBase* callback = nullptr; // one reference, released at the end
    bool started = false;
    bool finishing = false;
    bool done = false;
    bool notifyProgression = false;
    // Two physical tasks, one builder and one child make 4, and each sub-task the builder makes
    // adds one more. The builder's own count is given back only by _runAggregate.
    int pending = 0; // physical tasks, builders and virtual children not yet ended
    std::vector<std::shared_ptr<Physical>> unqueued; // made before the start
    std::vector<std::shared_ptr<Builder>> builders;
    std::vector<QexAsyncTaskListener*> listeners; // one reference each
    std::vector<std::shared_ptr<Logical>> children;
    std::vector<std::weak_ptr<Logical>> parents;
};

// A request that is fed elements and cut into sub-requests, which run as physical tasks of one
// group. completed closes the group to new elements. aggregateQueued means that the queue or a
// running thread has claimed the group report, which keeps it from being made twice.
struct QexAsyncTaskEngine::Builder {
    QexUuid id;
    AsyncTasksBuilderSettings settings;
    QexAsyncHttpRequest* request = nullptr;                  // one reference until the group ends
    QexIAsyncTaskCompletionCallBackBase* callback = nullptr; // one reference until the group ends
    std::shared_ptr<std::recursive_mutex> callbackLock;
    std::shared_ptr<Logical> logical;
    std::mutex split; // the split operations of the request run one at a time
    bool completed = false;
    bool aggregateQueued = false;
    bool finished = false;
    int outstanding = 0; // sub-tasks not yet ended
    bool anyFailed = false;
};

// One request, run and reported once. cancelled is atomic because the run reads it without _mutex
// while the watchdog or Shutdown may set it.
struct QexAsyncTaskEngine::Physical {
    QexUuid id;
    QexAsyncRequest* request = nullptr;                      // one reference until the task has ended
    QexIAsyncTaskCompletionCallBackBase* callback = nullptr; // one reference until the task has ended
    std::shared_ptr<std::recursive_mutex> callbackLock;
    std::shared_ptr<Logical> logical;
    std::shared_ptr<Builder> builder;
    std::atomic<bool> cancelled{false};
    std::int64_t deadline = 0; // steady ms; 0 until queued
};

QexAsyncTaskEngine& QexAsyncTaskEngine::Get() {
    static QexAsyncTaskEngine engine;
    return engine;
}

QexAsyncTaskEngine::~QexAsyncTaskEngine() {
    Shutdown();
    // At exit, what was made and never started is let go without a report.
    std::vector<IUnknown*> held;
    {
        // References are gathered under the lock and released after it, because _mutex is not
        // recursive and a Release may lead back into the engine.
        std::lock_guard lock(_mutex);
        for (auto& [id, logical] : _logicals) {
            held.push_back(std::exchange(logical->callback, nullptr));
            for (auto* l : logical->listeners)
                held.push_back(l);
            logical->listeners.clear();
            for (auto& task : logical->unqueued) {
                held.push_back(std::exchange(task->request, nullptr));
                held.push_back(std::exchange(task->callback, nullptr));
            }
            for (auto& builder : logical->builders) {
                held.push_back(std::exchange(builder->request, nullptr));
                held.push_back(std::exchange(builder->callback, nullptr));
            }
        }
        _logicals.clear();
        _builders.clear();
        _physicals.clear();
    }
    for (IUnknown* p : held)
        if (p)
            p->Release();
}

// Call with _mutex held.
std::shared_ptr<std::recursive_mutex>
QexAsyncTaskEngine::_callbackLock(QexIAsyncTaskCompletionCallBackBase* callback) {
    // One lock per callback object, shared by every task reporting to it; the entry dies with its tasks.
    auto& slot = _callbackLocks[callback];
    std::shared_ptr<std::recursive_mutex> lock = slot.lock();
    if (!lock) {
        lock = std::make_shared<std::recursive_mutex>();
        slot = lock;
    }
    // The sweep runs only above 1024 entries, so a small map costs just the lookup. The entry in
    // use survives it, as the local lock still owns the mutex.
    if (_callbackLocks.size() > 1024)
        std::erase_if(_callbackLocks, [](const auto& e) { return e.second.expired(); });
    return lock;
}

// A null id is replaced by a new one, handed back through the parameter. An id already known as a
// logical task, builder or physical task is refused.
HRESULT QexAsyncTaskEngine::CreateLogical(const std::string& name,
                                          QexIAsyncTaskCompletionCallBackBase* callback, QexUuid& id) {
    std::unique_lock lock(_mutex);
    if (id.IsNull())
        id = QexUuid();
    if (_logicals.count(id) || _builders.count(id) || _physicals.count(id))
        return E_INVALIDARG;
    auto logical = std::make_shared<Logical>();
    logical->id = id;
    logical->name = name;
    logical->callback = callback;
    if (callback)
        callback->AddRef();
    _logicals[id] = logical;
    // The event goes out without _mutex, so what it sets off may call the engine again.
    lock.unlock();
    QexAsyncEngineEvents::AddLogicalTask({id, name});
    return S_OK;
}

// Call with _mutex held and a request reference to give away; the callback gets a reference of its
// own. The task is counted before it can be queued, so neither its group nor its logical task can
// end without it. After the start it is queued at once, before that it waits in unqueued.
std::shared_ptr<QexAsyncTaskEngine::Physical> QexAsyncTaskEngine::_makePhysical(
    const QexUuid& id, QexAsyncRequest* request, QexIAsyncTaskCompletionCallBackBase* callback,
    const std::shared_ptr<Logical>& logical, const std::shared_ptr<Builder>& builder) {
    auto task = std::make_shared<Physical>();
    task->id = id;
    task->request = request; // the caller's reference is handed over
    task->callback = callback;
    callback->AddRef();
    task->callbackLock = _callbackLock(callback);
    task->logical = logical;
    task->builder = builder;
    _physicals[id] = task;
    ++logical->pending;
    if (builder)
        ++builder->outstanding;
    if (logical->started)
        _myQueue({task, nullptr, logical});
    else
        logical->unqueued.push_back(task);
    return task;
}

HRESULT QexAsyncTaskEngine::CreatePhysical(const QexUuid& idIn, QexAsyncRequest* request,
                                           QexIAsyncTaskCompletionCallBackBase* callback,
                                           const QexUuid& logicalId) {
    if (!request || !callback)
        return E_INVALIDARG;
    std::unique_lock lock(_mutex);
    const QexUuid id = idIn.IsNull() ? QexUuid() : idIn;
    const auto it = _logicals.find(logicalId);
    // A task may join a logical task that is already running, but not one that is finishing, since
    // _settle ends a logical task only once.
    if (it == _logicals.end() || it->second->finishing || _physicals.count(id) || _logicals.count(id))
        return E_INVALIDARG;
    // This reference goes to _makePhysical; the caller keeps its own.
    request->AddRef();
    _makePhysical(id, request, callback, it->second, nullptr);
    lock.unlock();
    QexAsyncEngineEvents::AddPhysicalTask({id, logicalId, QexUuid::Null(), request->GetRequestType()});
    return S_OK;
}

HRESULT QexAsyncTaskEngine::CreateBuilder(const AsyncTasksBuilderSettings& settings,
                                          QexAsyncHttpRequest* request,
                                          QexIAsyncTaskCompletionCallBackBase* callback,
                                          const QexUuid& logicalId) {
    if (!request || !callback || settings.builderId.IsNull())
        return E_INVALIDARG;
    std::unique_lock lock(_mutex);
    const auto it = _logicals.find(logicalId);
    if (it == _logicals.end() || it->second->finishing || _builders.count(settings.builderId))
        return E_INVALIDARG;
    auto builder = std::make_shared<Builder>();
    builder->id = settings.builderId;
    builder->settings = settings;
    builder->request = request;
    request->AddRef();
    builder->callback = callback;
    callback->AddRef();
    builder->callbackLock = _callbackLock(callback);
    builder->logical = it->second;
    // The builder counts as pending until its group is reported, so a started logical task stays
    // open for feeding even while no sub-task exists.
    ++it->second->pending;
    it->second->builders.push_back(builder);
    _builders[builder->id] = builder;
    lock.unlock();
    {
        // The builder can already be found by FeedBuilder here, so the split lock keeps the two
        // from touching the request together.
        std::lock_guard split(builder->split);
        request->SetDuplicateMode(settings.DuplicateMode());
        request->SetDuplicateElementsExt(settings.DuplicateMode());
    }
    QexAsyncEngineEvents::AddBuilder(
        {builder->id, logicalId, request->GetRequestType(), settings.DuplicateMode()});
    return S_OK;
}

// Enter with the split lock held and lock released; it is released again on return. Each reference
// passes to its task and its slot is set to null, so nothing in the list is left to release. Null
// entries are skipped.
void QexAsyncTaskEngine::_makeSubTasks(std::unique_lock<std::mutex>& lock,
                                       const std::shared_ptr<Builder>& builder,
                                       std::vector<QexAsyncHttpRequest*>& requests) {
    std::vector<QexAsyncEngineEvents::PhysicalTask> made;
    lock.lock();
    for (QexAsyncHttpRequest*& r : requests) {
        if (!r)
            continue;
        const QexUuid id;
        const int kind = r->GetRequestType();
        _makePhysical(id, std::exchange(r, nullptr), builder->callback, builder->logical, builder);
        made.push_back({id, builder->logical->id, builder->id, kind});
    }
    lock.unlock();
    for (auto& m : made)
        QexAsyncEngineEvents::AddPhysicalTask(m);
}

HRESULT QexAsyncTaskEngine::CompleteBuilder(const QexUuid& builderId) {
    std::unique_lock lock(_mutex);
    const auto it = _builders.find(builderId);
    if (it == _builders.end())
        return E_INVALIDARG;
    const std::shared_ptr<Builder> builder = it->second;
    if (builder->completed)
        return E_UNEXPECTED;
    lock.unlock();
    HRESULT hr = S_OK;
    {
        std::lock_guard split(builder->split);
        std::vector<QexAsyncHttpRequest*> requests;
        hr = builder->request->GetSubRequests(requests, true);
        // Sub-requests delivered along with a failure are queued too, so their references always
        // find an owner.
        _makeSubTasks(lock, builder, requests);
    }
    lock.lock();
    // Set only after the last sub-tasks are counted: set earlier, a sub-task ending meanwhile
    // could bring outstanding to zero and report the group too soon. It is set after a failure as
    // well, so that the group can still end while the caller receives hr.
    builder->completed = true;
    _queueReadyAggregate(builder);
    return hr;
}

// taskId names a builder, or a logical task, which then stands for its first builder not yet
// completed. Once the request has enough elements, sub-requests are cut off and made into tasks,
// so a started group already runs while it is still being fed.
HRESULT QexAsyncTaskEngine::FeedBuilder(const QexUuid& taskId, const xZUQRequest::Elem* element,
                                        QexAsyncRequest_Type kind, bool overwrite) {
    std::unique_lock lock(_mutex);
    std::shared_ptr<Builder> builder;
    if (const auto it = _builders.find(taskId); it != _builders.end())
        builder = it->second;
    else if (const auto lt = _logicals.find(taskId); lt != _logicals.end())
        for (const auto& b : lt->second->builders)
            if (!b->completed) {
                builder = b;
                break;
            }
    if (!builder || builder->completed || builder->request->GetRequestType() != kind)
        return E_INVALIDARG;
    lock.unlock();
    std::lock_guard split(builder->split);
    QexAsyncHttpRequest& request = *builder->request;
    QexAsyncHttpRequest::ElementMethod method = nullptr;
    // The request answers with a pointer to its own member function for this kind of element;
    // success without a pointer becomes E_NOTIMPL.
    const HRESULT got = overwrite ? request.OverwriteWhereClause(method) : request.GetElementAdder(method);
    if (FAILED(got) || !method)
        return FAILED(got) ? got : E_NOTIMPL;
    const HRESULT hr = (request.*method)(element);
    // Only an addition answering S_OK or S_FALSE can lead to a cut; an overwrite never does.
    if (!overwrite && (hr == S_OK || hr == S_FALSE) && request.IsEnoughElements()) {
        std::vector<QexAsyncHttpRequest*> requests;
        const HRESULT split = request.GetSubRequests(requests, false);
        _makeSubTasks(lock, builder, requests);
        if (FAILED(split))
            return split;
    }
    return hr;
}

// Call with _mutex held. The deadline counts from here, so waiting in the queue uses up the total
// time-out: queued at 5000 with a total of 2000, the task is due at 7000 even if nobody has taken
// it. During a stop the task is queued as cancelled, so it is reported without being run.
void QexAsyncTaskEngine::_myQueue(Item item, bool wakeWorker) {
    if (item.task) {
        item.task->deadline = NowMs() + _totalTimeoutMs;
        if (_stopping)
            item.task->cancelled = true;
    }
    _queue.push_back(std::move(item));
    // Without the wake-up the item is still not reserved: a worker that is already awake may take
    // it before the caller does.
    if (wakeWorker)
        _workCv.notify_one();
    _doneCv.notify_all(); // an inline waiter may take it
}

// Call with _mutex held when completion, start or stop may have made the group ready. If two of
// three sub-tasks have ended, outstanding is 1 and nothing happens; the third end makes the report
// from _runPhysical. If all three ended before completion, the report is queued here.
void QexAsyncTaskEngine::_queueReadyAggregate(const std::shared_ptr<Builder>& builder) {
    if (builder->completed && builder->outstanding == 0 && !builder->aggregateQueued &&
        builder->logical->started) {
        builder->aggregateQueued = true;
        _myQueue({nullptr, builder, builder->logical});
    }
}

// Call with _mutex held. An existing pool is kept, so a new worker count takes effect only after
// Shutdown has emptied it. Inline mode makes no watchdog either, so there a passed deadline does
// not set the cancelled flag by itself.
void QexAsyncTaskEngine::_ensureWorkers() {
    // While stopping, the stop itself reports what is queued.
    if (_inline || _stopping || !_workers.empty())
        return;
    for (int i = 0; i < _workerCount; ++i)
        _workers.emplace_back([this] { _workerLoop(); });
    _watchdog = std::thread([this] { _watchdogLoop(); });
}

// A second start queues nothing but still waits if asked to. The id of an ended task gives
// E_INVALIDARG, as it has left the map. Children are not started along with their parent.
HRESULT QexAsyncTaskEngine::Start(const QexUuid& logicalId, bool wait) {
    std::unique_lock lock(_mutex);
    const auto it = _logicals.find(logicalId);
    if (it == _logicals.end())
        return E_INVALIDARG;
    const std::shared_ptr<Logical> logical = it->second;
    std::vector<QexAsyncTaskListener*> listeners;
    if (!logical->started) {
        logical->started = true;
        _ensureWorkers();
        // A waiting caller runs its first HTTP task itself: a worker is woken for each of the others only.
        bool callerTakes = wait;
        for (const std::shared_ptr<Physical>& task : logical->unqueued) {
            // For a streamed S followed by HTTP tasks A and B, a waiting caller leaves S to a
            // worker, keeps A without a wake-up, and wakes a worker for B.
            const bool byCaller = callerTakes && !task->request->IsStreamed();
            callerTakes = callerTakes && !byCaller;
            _myQueue({task, nullptr, logical}, !byCaller);
        }
        logical->unqueued.clear();
        for (const auto& b : logical->builders)
            _queueReadyAggregate(b);
        // Copied with references of their own: once the lock is free, a worker may settle the task
        // and release the original list.
        listeners = logical->listeners;
        for (QexAsyncTaskListener* l : listeners)
            l->AddRef();
    }
    const bool runHere = _inline || wait;
    lock.unlock();
    if (!listeners.empty()) {
        QexAsyncTaskContextBase_NG context;
        context.SetTaskId(logicalId);
        for (QexAsyncTaskListener* l : listeners) {
            l->HandleTaskScheduled(&context);
            l->HandleTaskRunning(&context);
        }
        ReleaseAll(listeners);
    }
    lock.lock();
    _settle(lock, logical); // nothing at all to run: ends now
    lock.unlock();
    if (runHere)
        _waitDone(logical, true);
    return S_OK;
}

HRESULT QexAsyncTaskEngine::Wait(const QexUuid& logicalId) {
    std::unique_lock lock(_mutex);
    const auto it = _logicals.find(logicalId);
    // An ended task is no longer in the map, so an unknown id counts as done. A task not yet
    // started returns at once too, since nothing here would start it.
    if (it == _logicals.end() || !it->second->started)
        return S_OK;
    const std::shared_ptr<Logical> logical = it->second;
    lock.unlock();
    // A thread already inside engine work helps with the queue, because there may be no other
    // thread free to run what it waits for.
    _waitDone(logical, t_isWorker || t_runningWork > 0);
    return S_OK;
}

// A task belongs to its own family. The recursion ends because AddVirtual refuses cycles.
bool QexAsyncTaskEngine::_inFamily(const Logical* ancestor, const Logical* logical) const {
    if (ancestor == logical)
        return true;
    for (const auto& child : ancestor->children)
        if (_inFamily(child.get(), logical))
            return true;
    return false;
}

// Call with _mutex held. Takes the oldest queued item of the logical task or its descendants and
// leaves unrelated work in place. httpOnly passes over streamed requests but still allows group
// reports.
bool QexAsyncTaskEngine::_takeFamilyItem(const std::shared_ptr<Logical>& logical, Item& item, bool httpOnly) {
    for (auto it = _queue.begin(); it != _queue.end(); ++it)
        if (_inFamily(logical.get(), it->logical.get()) &&
            !(httpOnly && it->task && it->task->request->IsStreamed())) {
            item = std::move(*it);
            _queue.erase(it);
            return true;
        }
    return false;
}

void QexAsyncTaskEngine::_waitDone(const std::shared_ptr<Logical>& logical, bool callerRuns) {
    // A worker (or the inline mode) runs the waited work itself, so that nested waits never deadlock. A
    // caller waiting on its own start runs the waited HTTP work too, so that a waited request costs no
    // hand-over to a worker and back; streamed requests stay on the workers, and work a worker has
    // already taken is waited for.
    std::unique_lock lock(_mutex);
    const bool runsAll = t_isWorker || _inline;
    while (!logical->done) {
        Item item;
        if ((runsAll || callerRuns) && _takeFamilyItem(logical, item, !runsAll)) {
            lock.unlock();
            ++t_runningWork;
            _run(item);
            --t_runningWork;
            lock.lock();
            continue;
        }
        // No predicate is given because the signal has two meanings: a task has ended, or a new
        // item has come that this thread may have to run. The loop checks both again, which also
        // covers spurious wake-ups.
        _doneCv.wait(lock);
    }
}

// Does nothing unless the task has started, has nothing pending and is not already ending. Enter
// with the lock held; it is held again on return but dropped in between, so a caller must not
// trust what it read before. The by-value pointer keeps the task alive after its map entry is
// erased.
void QexAsyncTaskEngine::_settle(std::unique_lock<std::mutex>& lock, std::shared_ptr<Logical> logical) {
    if (!logical || !logical->started || logical->finishing || logical->pending != 0)
        return;
    // Set before unlocking, so that another thread arriving meanwhile turns back and nothing is
    // told or released twice.
    logical->finishing = true;
    std::vector<QexAsyncTaskListener*> listeners = std::move(logical->listeners);
    QexIAsyncTaskCompletionCallBackBase* callback = std::exchange(logical->callback, nullptr);
    lock.unlock();
    if (!listeners.empty()) {
        QexAsyncTaskContextBase_NG context;
        context.SetTaskId(logical->id);
        context.SetCompletion(true);
        context.SetState(QexAsyncTaskContextBase_NG::kStateDone);
        for (QexAsyncTaskListener* l : listeners) {
            l->HandleTaskProgressing(&context);
            l->HandleTaskProgressed(&context);
            l->HandleTaskCompleting(&context);
            l->HandleTaskCompleted(&context);
        }
        ReleaseAll(listeners);
    }
    if (callback)
        callback->Release();
    lock.lock();
    // Comes after the listeners and the callback's release, so a waiter returns only when both are
    // over.
    logical->done = true;
    _logicals.erase(logical->id);
    logical->children.clear();
    _doneCv.notify_all();
    // The parents wait for this task: it may have been the last thing they waited for.
    std::vector<std::shared_ptr<Logical>> parents;
    for (const auto& weak : logical->parents)
        if (auto p = weak.lock()) {
            // A parent with pending 1 drops to 0 and is ended by the call below; one with other
            // work, or not yet started, stays. Parents are gathered first because that call may
            // drop the lock.
            --p->pending;
            parents.push_back(std::move(p));
        }
    logical->parents.clear();
    for (auto& p : parents)
        _settle(lock, p);
}

void QexAsyncTaskEngine::_run(Item& item) {
    if (item.task)
        _runPhysical(item.task);
    else if (item.aggregate)
        _runAggregate(item.aggregate);
}

namespace {

// Call without _mutex, since callbacks may use the engine. The lock is recursive because a
// callback may wait for another task and run it on this same thread, with a report to the same
// callback. Listeners hear of progress before the lock is taken, so those calls can overlap
// between tasks sharing a callback.
void Report(QexIAsyncTaskCompletionCallBackBase* callback, std::recursive_mutex& lock,
            const std::vector<QexAsyncTaskListener*>& listeners, QexAsyncTaskContextBase_NG& context,
            bool progress) {
    for (QexAsyncTaskListener* l : listeners)
        l->HandleTaskProgressing(&context);
    for (QexAsyncTaskListener* l : listeners)
        l->HandleTaskProgressed(&context);
    std::lock_guard serial(lock); // completions of one callback never overlap
    if (progress)
        callback->OnTaskProgressed(&context);
    for (QexAsyncTaskListener* l : listeners)
        l->HandleTaskCompleting(&context);
    callback->OnTaskCompleted(&context);
    for (QexAsyncTaskListener* l : listeners)
        l->HandleTaskCompleted(&context);
}

} // namespace

// Copies what it needs under the lock, runs and reports without it, then locks again to lower the
// counts. As the counts fall only after the report, a waiter cannot return before the callback has
// been called.
void QexAsyncTaskEngine::_runPhysical(const std::shared_ptr<Physical>& task) {
    std::unique_lock lock(_mutex);
    std::vector<QexAsyncTaskListener*> listeners = task->logical->listeners;
    for (QexAsyncTaskListener* l : listeners)
        l->AddRef();
    const bool progress = task->logical->notifyProgression;
    const std::int64_t connectMs = _connectTimeoutMs;
    const std::int64_t totalMs = _totalTimeoutMs;
    // The copy keeps the transport alive if the override is replaced during the run.
    std::shared_ptr<QexAsyncHttpTransport> transport = _transportOverride;
    lock.unlock();
    if (!transport)
        transport = QexAsyncHttpTransport::GetDefault();

    QexAsyncTaskContextBase_NG context;
    context.SetTaskId(task->id);
    context.SetCompletion(true);
    context.SetState(QexAsyncTaskContextBase_NG::kStateDone);
    if (task->builder) {
        context.SetGroupId(task->builder->id);
        context.SetBuilderId(task->builder->id);
    }
    QexAsyncRequest* request = task->request;
    // The cast is not checked: a request that answers false to IsStreamed must be a
    // QexAsyncHttpRequest.
    auto* http = request->IsStreamed() ? nullptr : static_cast<QexAsyncHttpRequest*>(request);
    if (http)
        if (QexAsyncTaskListener* own = http->GetTaskListener())
            listeners.push_back(own); // its reference is the engine's
    for (QexAsyncTaskListener* l : listeners)
        l->HandleTaskScheduled(&context);
    for (QexAsyncTaskListener* l : listeners)
        l->HandleTaskRunning(&context);

    bool succeeded = false;
    if (task->cancelled.load()) {
        context.SetStatus(QexAsyncTaskContextBase_NG::kStatusNotRun);
        // An empty result is attached, so GetHttpResult gives an object rather than null although
        // nothing ran.
        QexUloSR<QexAsyncTaskExtension> extension;
        extension.Attach(new QexAsyncTaskExtension());
        QexUloSR<QexAsyncHttpRequestResult> result;
        result.Attach(new QexAsyncHttpRequestResult());
        extension->SetHttpResult(result.Get());
        context.SetExtension(extension.Get());
        if (http)
            http->ReleaseRessources();
    } else if (http) {
        QexAsyncHttpTaskRun::Outcome outcome =
            QexAsyncHttpTaskRun::Run(*http, transport.get(), connectMs, totalMs, task->cancelled, task->id);
        context.SetStatus(outcome.ran ? 0 : QexAsyncTaskContextBase_NG::kStatusNotRun);
        context.SetExtension(outcome.extension.Get());
        succeeded = outcome.ran && outcome.succeeded;
    } else {
        auto* streamed = static_cast<QexAsyncStreamedRequest*>(request);
        const HRESULT hr = streamed->RunSync(task->callback);
        QexAsyncTaskContextBase_NG& own = streamed->GetContext();
        streamed->ExtendedContextCallBack(own);
        // Only the extension is taken from the request's own context; ids, status and outcome are
        // the engine's.
        context.SetExtension(own.GetExtension());
        // Cancellation counts after the run too: if the flag was set meanwhile, even S_OK from
        // RunSync is reported with status -3 and outcome 2.
        succeeded = SUCCEEDED(hr) &&
                    !(streamed->GetRequestStatus() & QexAsyncStreamedRequest::kStatusFailed) &&
                    !task->cancelled.load();
        context.SetStatus(task->cancelled.load() ? QexAsyncTaskContextBase_NG::kStatusNotRun : 0);
    }
    context.SetOutcome(succeeded ? QexAsyncTaskContextBase_NG::kOutcomeSucceeded
                                 : QexAsyncTaskContextBase_NG::kOutcomeFailed);
    Report(task->callback, *task->callbackLock, listeners, context, progress);
    ReleaseAll(listeners);
    context.SetExtension(nullptr);
    QexIAsyncTaskCompletionCallBackBase* callback = std::exchange(task->callback, nullptr);
    QexAsyncRequest* released = std::exchange(task->request, nullptr);
    // Released before _mutex is taken, as the last Release may run destructors that call the
    // engine.
    released->Release();
    callback->Release();

    lock.lock();
    _physicals.erase(task->id);
    std::shared_ptr<Builder> runAggregate;
    if (const auto& builder = task->builder) {
        builder->anyFailed |= !succeeded;
        --builder->outstanding;
        if (builder->completed && builder->outstanding == 0 && !builder->aggregateQueued) {
            builder->aggregateQueued = true;
            runAggregate = builder; // reported right here, after the group's last completion
        }
    }
    --task->logical->pending;
    // Cannot end the logical task ahead of a group report claimed above, since the builder still
    // holds its own pending count.
    _settle(lock, task->logical);
    _doneCv.notify_all();
    lock.unlock();
    if (runAggregate)
        _runAggregate(runAggregate);
}

// Runs after the group's last sub-task was reported. With one failure among three sub-tasks the
// report has outcome 2 but status 0, and it has no extension, hence no HTTP result. Only the
// callback is told, not the logical task's listeners.
void QexAsyncTaskEngine::_runAggregate(const std::shared_ptr<Builder>& builder) {
    QexAsyncTaskContextBase_NG context;
    context.SetCompletion(true);
    context.SetAggregate(true);
    context.SetState(QexAsyncTaskContextBase_NG::kStateDone);
    context.SetStatus(0);
    context.SetGroupId(builder->id);
    context.SetBuilderId(builder->id);
    context.SetTaskId(builder->id);
    context.SetOutcome(builder->anyFailed ? QexAsyncTaskContextBase_NG::kOutcomeFailed
                                          : QexAsyncTaskContextBase_NG::kOutcomeSucceeded);
    {
        std::lock_guard serial(*builder->callbackLock);
        builder->callback->OnTaskCompleted(&context);
    }
    QexIAsyncTaskCompletionCallBackBase* callback = std::exchange(builder->callback, nullptr);
    QexAsyncHttpRequest* request = nullptr;
    {
        // Waits for a feed or completion still working on the request before taking it away.
        std::lock_guard split(builder->split);
        request = std::exchange(builder->request, nullptr);
    }
    request->Release();
    callback->Release();
    std::unique_lock lock(_mutex);
    builder->finished = true;
    _builders.erase(builder->id);
    auto& list = builder->logical->builders;
    list.erase(std::remove(list.begin(), list.end(), builder), list.end());
    --builder->logical->pending;
    _settle(lock, builder->logical);
    _doneCv.notify_all();
}

void QexAsyncTaskEngine::_workerLoop() {
    t_isWorker = true;
    std::unique_lock lock(_mutex);
    while (true) {
        _workCv.wait(lock, [this] { return _stopping || !_queue.empty(); });
        // A stopping worker leaves only when the queue is empty. The tasks in it are cancelled by
        // then, so they are reported, not run.
        if (_queue.empty()) {
            if (_stopping)
                return;
            continue;
        }
        Item item = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        _run(item);
        lock.lock();
    }
}

// Looks about every 20 ms, so a task due at 7000 is flagged shortly after that. It only sets the
// flag and interrupts nothing itself. A deadline of 0 marks a task not yet queued, which cannot
// run out of time.
void QexAsyncTaskEngine::_watchdogLoop() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        _watchCv.wait_for(lock, std::chrono::milliseconds(20));
        const std::int64_t now = NowMs();
        for (auto& [id, task] : _physicals)
            if (task->deadline && now >= task->deadline)
                task->cancelled = true;
    }
}

HRESULT QexAsyncTaskEngine::SetNotifyProgression(const QexUuid& logicalId, bool on) {
    std::lock_guard lock(_mutex);
    const auto it = _logicals.find(logicalId);
    if (it == _logicals.end())
        return E_INVALIDARG;
    // Read when a task begins to run, so tasks already under way keep the earlier setting.
    it->second->notifyProgression = on;
    return S_OK;
}

HRESULT QexAsyncTaskEngine::AddListener(const QexUuid& logicalId, QexAsyncTaskListener* listener) {
    if (!listener)
        return E_INVALIDARG;
    std::lock_guard lock(_mutex);
    const auto it = _logicals.find(logicalId);
    // Refused after the start, because Start tells the listeners of scheduling only once.
    if (it == _logicals.end() || it->second->started)
        return E_INVALIDARG;
    listener->AddRef();
    it->second->listeners.push_back(listener);
    return S_OK;
}

// Makes the parent wait for the child, which must be started on its own. If A has child B and B
// has child C, adding A under C is refused, as C is already in A's family; such a ring could never
// reach pending 0.
HRESULT QexAsyncTaskEngine::AddVirtual(const QexUuid& parentId, const QexUuid& childId) {
    std::lock_guard lock(_mutex);
    const auto p = _logicals.find(parentId);
    const auto c = _logicals.find(childId);
    if (p == _logicals.end() || c == _logicals.end() || parentId == childId || p->second->finishing ||
        _inFamily(c->second.get(), p->second.get()))
        return E_INVALIDARG;
    p->second->children.push_back(c->second);
    c->second->parents.push_back(p->second);
    ++p->second->pending;
    return S_OK;
}

void QexAsyncTaskEngine::SetWorkerCount(int count) {
    std::lock_guard lock(_mutex);
    // A count of 0 or less becomes 1, so that queued work finds a worker.
    _workerCount = std::max(1, count);
}

int QexAsyncTaskEngine::GetWorkerCount() {
    std::lock_guard lock(_mutex);
    return _workerCount;
}

// Values below 1 become 1. A queued task keeps its deadline, but reads both time-outs anew when it
// runs.
void QexAsyncTaskEngine::SetTimeouts(std::int64_t connectMs, std::int64_t totalMs) {
    std::lock_guard lock(_mutex);
    _connectTimeoutMs = std::max<std::int64_t>(1, connectMs);
    _totalTimeoutMs = std::max<std::int64_t>(1, totalMs);
}

std::int64_t QexAsyncTaskEngine::GetConnectTimeoutMs() {
    std::lock_guard lock(_mutex);
    return _connectTimeoutMs;
}

std::int64_t QexAsyncTaskEngine::GetTotalTimeoutMs() {
    std::lock_guard lock(_mutex);
    return _totalTimeoutMs;
}

// Cancels the known tasks, has the queued ones reported and joins the threads. Tasks of a logical
// task not yet started are flagged too and would be reported as not run if it were started later.
// The engine can be used again, as the pool is empty and _stopping is cleared at the end.
void QexAsyncTaskEngine::Shutdown() {
    std::unique_lock lock(_mutex);
    for (auto& [id, task] : _physicals)
        task->cancelled = true;
    if (t_isWorker || t_runningWork > 0)
        return; // a thread running engine work cannot wait for itself: the tasks are cancelled, the workers
                // stay
    _stopping = true;
    // A builder that was never completed still ends its group, as a failure.
    for (auto& [id, builder] : _builders)
        if (!builder->completed && builder->logical->started) {
            builder->completed = true;
            builder->anyFailed = true;
            _queueReadyAggregate(builder);
        }
    // Moved out and joined without the lock: a worker needs _mutex to finish, so joining while
    // holding it would deadlock.
    std::vector<std::thread> workers = std::move(_workers);
    std::thread watchdog = std::move(_watchdog);
    _workCv.notify_all();
    _watchCv.notify_all();
    lock.unlock();
    for (auto& w : workers)
        w.join();
    if (watchdog.joinable())
        watchdog.join();
    lock.lock();
    // Work queued while nothing ran it (inline mode): report it here.
    while (!_queue.empty()) {
        Item item = std::move(_queue.front());
        _queue.pop_front();
        if (item.task)
            item.task->cancelled = true;
        lock.unlock();
        _run(item);
        lock.lock();
    }
    _stopping = false;
}

void QexAsyncTaskEngine::SetTransportOverride(std::shared_ptr<QexAsyncHttpTransport> transport) {
    std::lock_guard lock(_mutex);
    _transportOverride = std::move(transport);
}

std::shared_ptr<QexAsyncHttpTransport> QexAsyncTaskEngine::GetTransport() {
    std::lock_guard lock(_mutex);
    return _transportOverride ? _transportOverride : QexAsyncHttpTransport::GetDefault();
}

// Inline, Start runs the work itself and returns after the end even without wait. Workers made
// earlier stay and go on taking items.
void QexAsyncTaskEngine::SetInline(bool on) {
    std::lock_guard lock(_mutex);
    _inline = on;
}
