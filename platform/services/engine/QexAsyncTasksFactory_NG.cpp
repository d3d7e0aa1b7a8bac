/*
 * Passes each creation call to the single engine and keeps nothing itself, so a logical task made
 * through one factory can be named in calls on another. The logical task comes first, because
 * physical tasks and builders refer to it by id.
 */
#include <qex/QexAsyncTasksFactory_NG.h>

#include <qex/QexAsyncTaskEngine.h>

QexAsyncTasksFactory_NG::~QexAsyncTasksFactory_NG() = default;

// Makes the same engine call as _CreatePhysicalTask, but is static, so its address fits the
// BasicTaskCreator type without a factory object.
HRESULT QexAsyncTasksFactory_NG::_BasicTaskCreator(const QexUuid& taskId, QexAsyncHttpRequest* request,
                                                   QexIAsyncTaskCompletionCallBackBase* callback,
                                                   const QexUuid& logicalTask) {
    return QexAsyncTaskEngine::Get().CreatePhysical(taskId, request, callback, logicalTask);
}

HRESULT QexAsyncTasksFactory_NG::CreateAsyncParallelLogicalTask(const QexUnicodeString& name,
                                                                QexIAsyncTaskCompletionCallBackBase* callback,
                                                                QexUuid& taskId) {
    // The id left in taskId is the one to pass as logicalTask when adding work.
    return QexAsyncTaskEngine::Get().CreateLogical(name.str(), callback, taskId);
}

HRESULT QexAsyncTasksFactory_NG::_CreatePhysicalTask(const QexUuid& taskId, QexAsyncRequest* request,
                                                     QexIAsyncTaskCompletionCallBackBase* callback,
                                                     const QexUuid& logicalTask) {
    return QexAsyncTaskEngine::Get().CreatePhysical(taskId, request, callback, logicalTask);
}

// The creator parameter is unnamed and unused, so passing a different function has no effect on
// how sub-tasks are made.
HRESULT QexAsyncTasksFactory_NG::_CreateTasksBuilder(const AsyncTasksBuilderSettings& settings,
                                                     BasicTaskCreator, QexAsyncHttpRequest* request,
                                                     QexIAsyncTaskCompletionCallBackBase* callback,
                                                     const QexUuid& logicalTask) {
    // The engine makes the sub-tasks itself, as members of the builder's group.
    return QexAsyncTaskEngine::Get().CreateBuilder(settings, request, callback, logicalTask);
}
