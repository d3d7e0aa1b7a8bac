/*
 * Forwards every call to the engine that QexAsyncTaskEngine::Get() returns and hands its answer
 * back unchanged. The manager has no fields, so a setting made here is read back from the engine
 * and is shared with all other users of that engine.
 */
#include <qex/QexAsyncTasksManager.h>

#include <qex/QexAsyncTaskEngine.h>

QexAsyncTasksManager* QexAsyncTasksManager::GetInstance() {
    // Built on the first call; C++ makes this initialisation thread-safe, so callers on several
    // threads get the same object.
    static QexAsyncTasksManager manager;
    return &manager;
}

HRESULT QexAsyncTasksManager::AddVirtualLogicalTaskToLogicalTask(const QexUuid& parent,
                                                                 const QexUuid& child) {
    return QexAsyncTaskEngine::Get().AddVirtual(parent, child);
}

void QexAsyncTasksManager::SetWorkerCount(int count) {
    QexAsyncTaskEngine::Get().SetWorkerCount(count);
}

int QexAsyncTasksManager::GetWorkerCount() const {
    return QexAsyncTaskEngine::Get().GetWorkerCount();
}

void QexAsyncTasksManager::SetTimeouts(std::int64_t connectMs, std::int64_t totalMs) {
    QexAsyncTaskEngine::Get().SetTimeouts(connectMs, totalMs);
}

std::int64_t QexAsyncTasksManager::GetConnectTimeoutMs() const {
    return QexAsyncTaskEngine::Get().GetConnectTimeoutMs();
}

std::int64_t QexAsyncTasksManager::GetTotalTimeoutMs() const {
    return QexAsyncTaskEngine::Get().GetTotalTimeoutMs();
}

void QexAsyncTasksManager::Shutdown() {
    QexAsyncTaskEngine::Get().Shutdown();
}
