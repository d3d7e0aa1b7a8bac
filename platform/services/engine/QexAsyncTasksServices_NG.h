#pragma once
// Starts and waits for logical tasks.
//
// - StartAsyncTask queues the task's work and returns; callbacks then run on the engine's workers.
// - StartAsyncTaskAndWait returns once the task, its physical tasks, its builders' tasks and every
//   attached virtual logical task have ended and every completion callback has returned; S_OK whatever
//   the outcomes (failures travel in the contexts); E_INVALIDARG for an unknown task. While it waits,
//   the calling thread runs the task's work that no worker has taken yet.
// - WaitAsyncTask waits for a started task; at once for an ended or unknown one.
// A wait called on a worker (from a callback or a request operation) runs the waited work itself too, so
// nested waits never deadlock.
#include <qex/QexAsyncTaskListener.h>
#include <qex/QexHResult.h>
#include <qex/QexUuid.h>

class QexAsyncTasksServices_NG {
public:
    QexAsyncTasksServices_NG() = default;
    virtual ~QexAsyncTasksServices_NG();

    virtual HRESULT StartAsyncTask(const QexUuid& iTask);
    virtual HRESULT StartAsyncTaskAndWait(const QexUuid& iTask);
    virtual HRESULT WaitAsyncTask(const QexUuid& iTask);
    // With true, each finished physical task also reports OnTaskProgressed before its completion.
    virtual HRESULT SetNotifyProgression(const QexUuid& iTask, bool iOn);
    // Reports the logical task and each of its physical tasks to the listener (one reference held).
    virtual HRESULT AddTaskListener(const QexUuid& iTask, QexAsyncTaskListener* iListener);
};
