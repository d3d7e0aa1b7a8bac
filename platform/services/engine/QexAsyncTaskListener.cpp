/*
 * Gives each life-cycle event a default that ignores its context and returns S_OK, so a subclass
 * overrides just the events it needs and inherits harmless answers for the rest.
 */
#include <qex/QexAsyncTaskListener.h>

QexAsyncTaskListener::~QexAsyncTaskListener() = default;
HRESULT QexAsyncTaskListener::HandleTaskScheduled(QexAsyncTaskContextBase_NG*) {
    return S_OK;
}
HRESULT QexAsyncTaskListener::HandleTaskRunning(QexAsyncTaskContextBase_NG*) {
    return S_OK;
}
HRESULT QexAsyncTaskListener::HandleTaskProgressing(QexAsyncTaskContextBase_NG*) {
    return S_OK;
}
HRESULT QexAsyncTaskListener::HandleTaskProgressed(QexAsyncTaskContextBase_NG*) {
    return S_OK;
}
HRESULT QexAsyncTaskListener::HandleTaskCompleting(QexAsyncTaskContextBase_NG*) {
    return S_OK;
}
HRESULT QexAsyncTaskListener::HandleTaskCompleted(QexAsyncTaskContextBase_NG*) {
    return S_OK;
}
