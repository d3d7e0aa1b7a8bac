#pragma once
// The engine itself, process-wide: its worker threads (4 by default), its time-outs and its stop.
// Stopping (Shutdown, or the process's exit) cancels queued and running tasks: each still reports
// exactly one completion, as a failure (status -3), and every request and callback is released. The
// engine starts again at the next start of a task.
#include <cstdint>

#include <qex/QexHResult.h>
#include <qex/QexUuid.h>

class QexAsyncTasksManager {
public:
    static QexAsyncTasksManager* GetInstance();

    // The parent's end waits for the child's. E_INVALIDARG for an unknown or ended parent, an unknown
    // child, the same task twice or a child that is an ancestor of the parent.
    HRESULT AddVirtualLogicalTaskToLogicalTask(const QexUuid& iParent, const QexUuid& iChild);

    // Worker threads, at least 1; takes effect for the workers started next (after Shutdown or at once
    // when none runs).
    void SetWorkerCount(int iCount);
    int GetWorkerCount() const;
    // Connect and total time-outs of one task's exchange, in ms (10 s and 120 s by default). A task whose
    // total time elapses, queued or running, is cancelled and reports a failure.
    void SetTimeouts(std::int64_t iConnectMs, std::int64_t iTotalMs);
    std::int64_t GetConnectTimeoutMs() const;
    std::int64_t GetTotalTimeoutMs() const;

    // Cancels everything, waits for the workers to report and stop. Safe to call twice.
    void Shutdown();

private:
    QexAsyncTasksManager() = default;
};
