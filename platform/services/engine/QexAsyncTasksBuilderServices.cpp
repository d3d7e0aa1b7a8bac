/*
 * Forwards each call to the process-wide engine and returns its answer unchanged, keeping no state
 * here. Adding and overwriting share FeedBuilder and differ only in its last argument.
 */
#include <qex/QexAsyncTasksBuilderServices.h>

#include <qex/QexAsyncTaskEngine.h>

QexAsyncTasksBuilderServices::~QexAsyncTasksBuilderServices() = default;

HRESULT QexAsyncTasksBuilderServices::CompleteAsyncTasksBuilder(const QexUuid& builderId) {
    return QexAsyncTaskEngine::Get().CompleteBuilder(builderId);
}

HRESULT QexAsyncTasksBuilderServices::AddElements(const QexUuid& taskId, const xZUQRequest::Elem* element,
                                                  QexAsyncRequest_Type kind) {
    return QexAsyncTaskEngine::Get().FeedBuilder(taskId, element, kind, false);
}

HRESULT QexAsyncTasksBuilderServices::OverwriteWhereClause(const QexUuid& taskId,
                                                           const xZUQRequest::Elem* element,
                                                           QexAsyncRequest_Type kind) {
    // True selects the where-clause overwriter; AddElements passes false for the element adder.
    return QexAsyncTaskEngine::Get().FeedBuilder(taskId, element, kind, true);
}
