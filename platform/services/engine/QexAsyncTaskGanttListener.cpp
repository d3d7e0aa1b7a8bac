/*
 * Builds a table of task times as events are reported, then writes it as one JSON trace.
 * Scheduled, running and completed events stamp the clock into the task's node, which _node finds
 * or creates by task id; the other three events are accepted and change nothing. EndTracing copies
 * the nodes under the lock and writes the trace after releasing it. The nodes stay in place, so a
 * later EndTracing writes them again.
 */
#include <qex/QexAsyncTaskGanttListener.h>

#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexUloHex.h>
#include <qex/QexUloJsonArray.h>
#include <qex/QexUloJsonObject.h>
#include <qex/QexUloTime.h>

QexAsyncTaskGanttListener::~QexAsyncTaskGanttListener() = default;

HRESULT QexAsyncTaskGanttListener::Receive(const QexUnicodeString& message) {
    std::lock_guard lock(_mutex);
    _messages.push_back(message.str());
    return S_OK;
}

void QexAsyncTaskGanttListener::_AddJsonConfigPreferences(QexUloJsonObject&) {}

HRESULT QexAsyncTaskGanttListener::WriteConfiguration(QexUloJsonObject& configuration) {
    // Starts from an empty object, so whatever the caller had in it is dropped.
    configuration = QexUloJsonObject();
    configuration.PutString("tracer", "QexAsyncTaskGanttListener");
    // Called once "tracer" is set, so a subclass adds its members to an object that already holds
    // it.
    _AddJsonConfigPreferences(configuration);
    return S_OK;
}

HRESULT QexAsyncTaskGanttListener::StartTracing() {
    QexUloJsonObject configuration;
    WriteConfiguration(configuration);
    QexUnicodeString text;
    // The text is built only while traces are active; with traces off, or if serializing fails,
    // nothing is written and the result is still S_OK.
    if (QexEktXmlTraces::IsActive() && SUCCEEDED(configuration.WriteString(text)))
        QexEktXmlTraces::Write("ASYNC_GANTT", "Info", "ADP", text.ConvertToChar());
    return S_OK;
}

HRESULT QexAsyncTaskGanttListener::EndTracing() {
    QexUloJsonArray tasks;
    {
        std::lock_guard lock(_mutex);
        for (const Node& n : _nodes) {
            QexUloJsonObject node;
            node.PutString("task", QexUlo::UuidToHex(n.task).str());
            // A 0 means the event has not been reported: a task scheduled at 1000 and running
            // since 1500 gives 1000, 1500, 0.
            node.PutLong("scheduled", n.scheduled);
            node.PutLong("running", n.running);
            node.PutLong("completed", n.completed);
            tasks.AppendObject(node);
        }
    }
    QexUloJsonObject timeline;
    timeline.PutArray("tasks", tasks);
    QexUnicodeString text;
    if (QexEktXmlTraces::IsActive() && SUCCEEDED(timeline.WriteString(text)))
        QexEktXmlTraces::Write("ASYNC_GANTT", "Info", "ADP", text.ConvertToChar());
    return S_OK;
}

// Call with _mutex held, and use the returned reference before releasing it: a later push_back may
// move the nodes. The search is linear, so each event costs more as tasks accumulate.
QexAsyncTaskGanttListener::Node& QexAsyncTaskGanttListener::_node(QexAsyncTaskContextBase_NG* context) {
    // Events without a context all share the node of the null id.
    const QexUuid id = context ? context->GetTaskId() : QexUuid::Null();
    for (Node& n : _nodes)
        if (n.task == id)
            return n;
    _nodes.push_back(Node{id});
    return _nodes.back();
}

HRESULT QexAsyncTaskGanttListener::HandleTaskScheduled(QexAsyncTaskContextBase_NG* context) {
    std::lock_guard lock(_mutex);
    _node(context).scheduled = QexUloTime::CurrentTimeMillis();
    return S_OK;
}

HRESULT QexAsyncTaskGanttListener::HandleTaskRunning(QexAsyncTaskContextBase_NG* context) {
    std::lock_guard lock(_mutex);
    _node(context).running = QexUloTime::CurrentTimeMillis();
    return S_OK;
}

HRESULT QexAsyncTaskGanttListener::HandleTaskProgressing(QexAsyncTaskContextBase_NG*) {
    return S_OK;
}

HRESULT QexAsyncTaskGanttListener::HandleTaskProgressed(QexAsyncTaskContextBase_NG*) {
    return S_OK;
}

HRESULT QexAsyncTaskGanttListener::HandleTaskCompleting(QexAsyncTaskContextBase_NG*) {
    return S_OK;
}

HRESULT QexAsyncTaskGanttListener::HandleTaskCompleted(QexAsyncTaskContextBase_NG* context) {
    std::lock_guard lock(_mutex);
    _node(context).completed = QexUloTime::CurrentTimeMillis();
    return S_OK;
}
