#pragma once
// Life of one task: when it was scheduled, started and finished (ms since 1970), its task and builder
// ids and the time spent processing its answer. Fed by a task listener on the task's thread.
#include <cstdint>

#include <qex/QexAsyncStatistics.h>
#include <qex/QexUuid.h>

class QexAsyncTaskStatistics : public QexAsyncStatistics {
public:
    QexAsyncTaskStatistics() = default;

    void NotifyScheduled();
    void NotifyStarted();
    void NotifyFinished();
    void SetTaskId(const QexUuid& iId) { _taskId = iId; }
    void SetBuilderId(const QexUuid& iId) { _builderId = iId; }
    void AddProcessingElapse(std::int64_t iMs) { _processing += iMs; }

    std::int64_t GetScheduledMs() const { return _scheduled; }
    std::int64_t GetStartedMs() const { return _started; }
    std::int64_t GetFinishedMs() const { return _finished; }
    const QexUuid& GetTaskId() const { return _taskId; }
    const QexUuid& GetBuilderId() const { return _builderId; }
    std::int64_t GetProcessingElapseMs() const { return _processing; }

    // {"scheduled", "started", "finished", "processing"} into the object.
    HRESULT GetJson(QexUloJsonObject& oJson) override;
    // Writes a time member (ms since 1970) and an elapse member (ms).
    static void WriteTime(QexUloJsonObject& ioJson, const char* iName, std::int64_t iMs);
    static void WriteElapse(QexUloJsonObject& ioJson, const char* iName, std::int64_t iMs);

private:
    std::int64_t _scheduled = 0;
    std::int64_t _started = 0;
    std::int64_t _finished = 0;
    std::int64_t _processing = 0;
    QexUuid _taskId = QexUuid::Null();
    QexUuid _builderId = QexUuid::Null();
};
