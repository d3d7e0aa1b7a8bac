#pragma once
// Base of everything the task engine runs: the request kind and a process-wide request number.
// Reference counted; the engine holds one reference from the task's creation until it has ended.
#include <cstdint>

#include <qex/QexUloSharable.h>

enum QexAsyncRequest_Type : int {
    QexAsyncRequest_None = 0,
    QexAsyncRequest_PLMQuery = 1,    // streamed PLM requests of the adapter
    QexAsyncRequest_PLMExpand = 3,   // streamed
    QexAsyncRequest_PLMPhysical = 7, // streamed
    QexAsyncRequest_XZUQ = 10,       // server query
    QexAsyncRequest_Http = 11,       // plain HTTP request
    QexAsyncRequest_WebService = 12  // web service (GET without body)
};

enum QexAsyncAnswer_Type : int { QexAsyncAnswer_TCL = 0, QexAsyncAnswer_JSON = 1 };

class QexAsyncRequest : public QexUloSharable {
public:
    QexAsyncRequest_Type GetRequestType() const { return _type; }
    // Numbered from 1 in the process.
    std::uint64_t GetId() const { return _id; }
    // Streamed requests (kinds 1, 3, 7) run by RunSync; the others are HTTP requests.
    bool IsStreamed() const;

protected:
    explicit QexAsyncRequest(QexAsyncRequest_Type iType);
    ~QexAsyncRequest() override;

private:
    QexAsyncRequest_Type _type;
    std::uint64_t _id;
};
