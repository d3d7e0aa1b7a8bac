#pragma once
// Creates the engine's tasks: parallel logical tasks that group work and end when all of it has ended,
// physical tasks that run one request, and tasks builders that split a logical request into physical
// tasks. Nothing runs before the logical task is started (QexAsyncTasksServices_NG). Stateless: any
// number of factories may be made; they all feed the one engine.
#include <qex/AsyncTasksBuilderSettings.h>
#include <qex/QexAsyncHttpRequest.h>
#include <qex/QexAsyncRequest.h>
#include <qex/QexHResult.h>
#include <qex/QexIAsyncTaskCompletionCallBackBase.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexUuid.h>

class QexAsyncTasksFactory_NG {
public:
    // The engine's own maker of a physical task from a sub-request, handed back to _CreateTasksBuilder.
    static HRESULT _BasicTaskCreator(const QexUuid& iTaskId, QexAsyncHttpRequest* iRequest,
                                     QexIAsyncTaskCompletionCallBackBase* iCallback,
                                     const QexUuid& iLogicalTask);
    using BasicTaskCreator = decltype(&_BasicTaskCreator);

    QexAsyncTasksFactory_NG() = default;
    virtual ~QexAsyncTasksFactory_NG();

    // A logical task whose physical tasks run in parallel. A null ioTaskId is given a new id; a non-null
    // one is used (E_INVALIDARG when a task already has it). The callback may be null.
    virtual HRESULT CreateAsyncParallelLogicalTask(const QexUnicodeString& iName,
                                                   QexIAsyncTaskCompletionCallBackBase* iCallback,
                                                   QexUuid& ioTaskId);
    // One physical task running the request under the logical task; the engine holds one reference on the
    // request and on the callback until the task has ended and reported. E_INVALIDARG for a null request
    // or callback, an unknown or ended logical task, or a task id in use (a null id is given a new one).
    virtual HRESULT _CreatePhysicalTask(const QexUuid& iTaskId, QexAsyncRequest* iRequest,
                                        QexIAsyncTaskCompletionCallBackBase* iCallback,
                                        const QexUuid& iLogicalTask);
    // A tasks builder over a logical request, named by the settings' builder id (a null id is refused).
    // The request gets its duplicate mode; sub-requests come from its split operations (see
    // QexAsyncTasksBuilderServices). Each sub-request reports one completion with the builder id as group
    // id; when the builder is complete and all of them have ended, one aggregate completion follows.
    virtual HRESULT _CreateTasksBuilder(const AsyncTasksBuilderSettings& iSettings, BasicTaskCreator iCreator,
                                        QexAsyncHttpRequest* iRequest,
                                        QexIAsyncTaskCompletionCallBackBase* iCallback,
                                        const QexUuid& iLogicalTask);
};
