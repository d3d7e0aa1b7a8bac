#pragma once
// The engine's timeline listener: traces the life of the tasks it is attached to for a timeline view.
// StartTracing writes the view's configuration (with what a subclass adds in _AddJsonConfigPreferences)
// to the XML traces, topic "ASYNC_GANTT"; each reported task becomes a node with its life-cycle times;
// EndTracing writes the nodes traced so far. Written from the tasks' threads under a lock of its own.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <qex/QexAsyncTaskListener.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexUuid.h>

class QexUloJsonObject;

class QexAsyncTaskGanttListener : public QexAsyncTaskListener {
public:
    QexAsyncTaskGanttListener() = default;
    ~QexAsyncTaskGanttListener() override;

    // A message of the engine's log, kept with the timeline.
    virtual HRESULT Receive(const QexUnicodeString& iMessage);
    virtual HRESULT StartTracing();
    virtual HRESULT EndTracing();
    HRESULT HandleTaskScheduled(QexAsyncTaskContextBase_NG* iContext) override;
    HRESULT HandleTaskRunning(QexAsyncTaskContextBase_NG* iContext) override;
    HRESULT HandleTaskProgressing(QexAsyncTaskContextBase_NG* iContext) override;
    HRESULT HandleTaskProgressed(QexAsyncTaskContextBase_NG* iContext) override;
    HRESULT HandleTaskCompleting(QexAsyncTaskContextBase_NG* iContext) override;
    HRESULT HandleTaskCompleted(QexAsyncTaskContextBase_NG* iContext) override;

    // The configuration StartTracing writes: {"tracer": "QexAsyncTaskGanttListener"} and the additions.
    HRESULT WriteConfiguration(QexUloJsonObject& oConfiguration);

private:
    // Members a subclass adds to the configuration.
    virtual void _AddJsonConfigPreferences(QexUloJsonObject& ioConfiguration);

    struct Node {
        QexUuid task;
        std::int64_t scheduled = 0, running = 0, completed = 0;
    };
    Node& _node(QexAsyncTaskContextBase_NG* iContext);

    std::mutex _mutex; // guards _nodes and _messages
    std::vector<Node> _nodes;
    std::vector<std::string> _messages;
};
