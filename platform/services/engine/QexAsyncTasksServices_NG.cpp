/*
 * Passes each call on to the process-wide task engine and returns the engine's result code as it
 * is. The object holds no state, so tasks started through one instance can be waited for through
 * another.
 */
#include <qex/QexAsyncTasksServices_NG.h>

#include <qex/QexAsyncTaskEngine.h>

QexAsyncTasksServices_NG::~QexAsyncTasksServices_NG() = default;

HRESULT QexAsyncTasksServices_NG::StartAsyncTask(const QexUuid& task) {
    return QexAsyncTaskEngine::Get().Start(task, false);
}

HRESULT QexAsyncTasksServices_NG::StartAsyncTaskAndWait(const QexUuid& task) {
    // Same engine call as StartAsyncTask; the second argument, true, makes it wait for the end.
    return QexAsyncTaskEngine::Get().Start(task, true);
}

HRESULT QexAsyncTasksServices_NG::WaitAsyncTask(const QexUuid& task) {
    return QexAsyncTaskEngine::Get().Wait(task);
}

HRESULT QexAsyncTasksServices_NG::SetNotifyProgression(const QexUuid& task, bool on) {
    return QexAsyncTaskEngine::Get().SetNotifyProgression(task, on);
}

HRESULT QexAsyncTasksServices_NG::AddTaskListener(const QexUuid& task, QexAsyncTaskListener* listener) {
    return QexAsyncTaskEngine::Get().AddListener(task, listener);
}
