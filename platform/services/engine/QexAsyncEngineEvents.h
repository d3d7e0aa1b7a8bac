#pragma once
// What the task engine tells the one observer the process may set: each logical task, builder and
// physical task it creates and each request it posts, in order, from the engine's workers. Without an
// observer nothing is built nor kept.
#include <string>
#include <vector>

#include <qex/QexUuid.h>

namespace QexAsyncEngineEvents {

struct LogicalTask {
    QexUuid id;
    std::string name;
};
struct Builder {
    QexUuid id;
    QexUuid logicalTask;
    int requestKind = 0;
    int duplicateMode = 0;
};
struct PhysicalTask {
    QexUuid id;
    QexUuid logicalTask;
    QexUuid builder; // null outside a builder
    int requestKind = 0;
};
struct Post {
    QexUuid task;
    int requestKind = 0;
    int method = 0;
    std::string url;
    std::vector<std::string> headers; // as sent (the cookie line included)
    std::string body;                 // as sent (compressed when asked)
};

class Observer {
public:
    virtual ~Observer() = default;
    virtual void OnLogicalTask(const LogicalTask& iEntry) = 0;
    virtual void OnBuilder(const Builder& iEntry) = 0;
    virtual void OnPhysicalTask(const PhysicalTask& iEntry) = 0;
    virtual void OnPost(const Post& iEntry) = 0;
};

// Null: no observer. Returns once no call to the observer replaced is in progress.
void SetObserver(Observer* iObserver);

// What the engine calls.
void AddLogicalTask(const LogicalTask& iEntry);
void AddBuilder(const Builder& iEntry);
void AddPhysicalTask(const PhysicalTask& iEntry);
void AddPost(const QexUuid& iTask, int iRequestKind, int iMethod, const std::string& iUrl,
             const std::vector<std::string>& iHeaders, const std::string& iBody);

} // namespace QexAsyncEngineEvents
