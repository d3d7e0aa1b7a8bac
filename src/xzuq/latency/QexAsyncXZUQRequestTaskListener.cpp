/*
 * Turns the events of a task into stamps and durations in its statistics. Scheduled, running and
 * completed stamp the task's life, while the progressing and the completing pair each keep a flag
 * and a start time of their own and add to the same processing total. Without a statistics object
 * the handlers do nothing and return S_OK.
 */
#include <havrel/QexAsyncXZUQRequestTaskListener.h>

#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexCheck.h>
#include <qex/QexUloTime.h>

HRESULT QexAsyncXZUQRequestTaskListener::HandleTaskScheduled(QexAsyncTaskContextBase_NG*) {
    if (_statistics)
        _statistics->NotifyScheduled();
    return S_OK;
}

HRESULT QexAsyncXZUQRequestTaskListener::HandleTaskRunning(QexAsyncTaskContextBase_NG* iContext) {
    if (!_statistics)
        return S_OK;
    _statistics->NotifyStarted();
    // The ids come from the context; without one the start is still stamped.
    if (iContext) {
        _statistics->SetTaskId(iContext->GetTaskId());
        _statistics->SetBuilderId(iContext->GetBuilderId());
    }
    return S_OK;
}

HRESULT QexAsyncXZUQRequestTaskListener::HandleTaskProgressing(QexAsyncTaskContextBase_NG*) {
    if (!_statistics)
        return S_OK;
    // Checked before the stamp, so a repeated start event keeps the first start time.
    if (!QEX_CHECK(!_progressing))
        return E_UNEXPECTED;
    _progressing = true;
    _progressingStart = QexUloTime::CurrentTimeMillis();
    return S_OK;
}

HRESULT QexAsyncXZUQRequestTaskListener::HandleTaskProgressed(QexAsyncTaskContextBase_NG*) {
    if (!_statistics)
        return S_OK;
    if (!QEX_CHECK(_progressing))
        return E_UNEXPECTED;
    _progressing = false;
    // Adds up over repeated pairs: intervals of 30 ms and 20 ms give 50 ms.
    _statistics->AddProcessingElapse(QexUloTime::CurrentTimeMillis() - _progressingStart);
    return S_OK;
}

HRESULT QexAsyncXZUQRequestTaskListener::HandleTaskCompleting(QexAsyncTaskContextBase_NG*) {
    if (!_statistics)
        return S_OK;
    if (!QEX_CHECK(!_completing))
        return E_UNEXPECTED;
    _completing = true;
    _completingStart = QexUloTime::CurrentTimeMillis();
    return S_OK;
}

HRESULT QexAsyncXZUQRequestTaskListener::HandleTaskCompleted(QexAsyncTaskContextBase_NG*) {
    if (!_statistics)
        return S_OK;
    if (!QEX_CHECK(_completing))
        return E_UNEXPECTED;
    _completing = false;
    _statistics->AddProcessingElapse(QexUloTime::CurrentTimeMillis() - _completingStart);
    _statistics->NotifyFinished();
    return S_OK;
}
