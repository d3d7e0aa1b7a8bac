#pragma once
// What the engine reports of a task to its completion callback and listeners. The engine fills one per
// report; the synchronous fallback builds one itself.
//
// - status: 0 when the engine ran the task, -3 when it could not (no connection, time-out, shutdown,
//   refused header);
// - completion flag: the report tells of an ended task; aggregate flag: of the end of a whole builder
//   group rather than of one task with a result of its own;
// - state: 10 when done;
// - outcome: 0 and 1 no failure, 2 and above a failure;
// - group id: the builder id for a task of a builder group, null otherwise;
// - extension: the HTTP result (also for a 404 or a 500), progress data or an execution result.
#include <cstdint>

#include <qex/QexAsyncTaskExtension.h>
#include <qex/QexUloSR.h>
#include <qex/QexUuid.h>

class QexAsyncTaskContextBase_NG {
public:
    static constexpr int kStateDone = 10;
    static constexpr int kStatusNotRun = -3;
    static constexpr unsigned int kOutcomeSucceeded = 1;
    static constexpr unsigned int kOutcomeFailed = 2;

    QexAsyncTaskContextBase_NG();
    QexAsyncTaskContextBase_NG(const QexAsyncTaskContextBase_NG& other);
    QexAsyncTaskContextBase_NG& operator=(const QexAsyncTaskContextBase_NG& other);
    virtual ~QexAsyncTaskContextBase_NG();

    int GetStatus() const { return _status; }
    void SetStatus(int iStatus) { _status = iStatus; }
    bool IsCompletion() const { return _completion; }
    void SetCompletion(bool iOn) { _completion = iOn; }
    bool IsAggregate() const { return _aggregate; }
    void SetAggregate(bool iOn) { _aggregate = iOn; }
    int GetState() const { return _state; }
    void SetState(int iState) { _state = iState; }
    unsigned int GetOutcome() const { return _outcome; }
    void SetOutcome(unsigned int iOutcome) { _outcome = iOutcome; }
    const QexUuid& GetGroupId() const { return _groupId; }
    void SetGroupId(const QexUuid& iId) { _groupId = iId; }
    const QexUuid& GetTaskId() const { return _taskId; }
    void SetTaskId(const QexUuid& iId) { _taskId = iId; }
    const QexUuid& GetBuilderId() const { return _builderId; }
    void SetBuilderId(const QexUuid& iId) { _builderId = iId; }

    // The extension (one reference held), or null.
    QexAsyncTaskExtension* GetExtension() const { return _extension.Get(); }
    void SetExtension(QexAsyncTaskExtension* iExtension) { _extension = iExtension; }
    // The extension's HTTP result, or null.
    QexAsyncHttpRequestResult* GetHttpResult() const;

private:
    int _status = 0;
    bool _completion = false;
    bool _aggregate = false;
    int _state = 0;
    unsigned int _outcome = 0;
    QexUuid _groupId = QexUuid::Null();
    QexUuid _taskId = QexUuid::Null();
    QexUuid _builderId = QexUuid::Null();
    QexUloSR<QexAsyncTaskExtension> _extension;
};
