#pragma once
// Told of a task's life, in this order: scheduled, running, progressing, progressed, completing,
// completed. Called on the thread that runs the task. Reference counted: the engine holds one
// reference for as long as it reports to the listener.
#include <qex/QexHResult.h>
#include <qex/QexUloSharable.h>

class QexAsyncTaskContextBase_NG;

class QexAsyncTaskListener : public QexUloSharable {
public:
    ~QexAsyncTaskListener() override;
    virtual HRESULT HandleTaskScheduled(QexAsyncTaskContextBase_NG* iContext);
    virtual HRESULT HandleTaskRunning(QexAsyncTaskContextBase_NG* iContext);
    virtual HRESULT HandleTaskProgressing(QexAsyncTaskContextBase_NG* iContext);
    virtual HRESULT HandleTaskProgressed(QexAsyncTaskContextBase_NG* iContext);
    virtual HRESULT HandleTaskCompleting(QexAsyncTaskContextBase_NG* iContext);
    virtual HRESULT HandleTaskCompleted(QexAsyncTaskContextBase_NG* iContext);
};
