#pragma once
// Test hooks of the task engine: an injectable transport, an inline mode and a recorder of what was
// created and posted. Every hook is process-wide and safe from any thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <qex/QexAsyncEngineEvents.h>
#include <qex/QexAsyncHttpTransport.h>

namespace QexAsyncEngineTesting {

// What a scripted server answers: no connection at all, or a status, header lines and body chunks.
struct Reply {
    bool connected = true;
    int status = 200;
    std::vector<std::string> headers;
    std::vector<std::string> chunks;
};
// Called on the worker running the exchange; it may block until the receiver reports cancellation.
using Handler =
    std::function<Reply(const QexAsyncHttpOutgoing& iRequest, const QexAsyncHttpReceiver& iReceiver)>;

// The transport used instead of the default one until ResetTransport.
void SetTransport(std::shared_ptr<QexAsyncHttpTransport> iTransport);
// A transport answering through the handler.
void SetHandler(Handler iHandler);
void ResetTransport();

// On: StartAsyncTask runs all of the task's work on the calling thread before returning.
void SetInline(bool iOn);

using LogicalTask = QexAsyncEngineEvents::LogicalTask;
using Builder = QexAsyncEngineEvents::Builder;
using PhysicalTask = QexAsyncEngineEvents::PhysicalTask;
using Post = QexAsyncEngineEvents::Post;
struct Record {
    std::vector<LogicalTask> logicalTasks;
    std::vector<Builder> builders;
    std::vector<PhysicalTask> physicalTasks;
    std::vector<Post> posts;
};
// What was created and posted since the last ClearRecord, in order. Recording starts at the first
// ClearRecord: until then nothing is kept.
Record GetRecord();
void ClearRecord();

} // namespace QexAsyncEngineTesting
