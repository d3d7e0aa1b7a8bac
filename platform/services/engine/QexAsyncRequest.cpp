/*
 * Numbers the requests of the process and tells the streamed kinds from those run over HTTP.
 */
#include <qex/QexAsyncRequest.h>

#include <atomic>

namespace {
std::atomic<std::uint64_t> s_lastId{0}; // shared by every thread that makes requests: atomic
}

// The increment yields the new value atomically, so the first request gets 1 and concurrent ones
// get different numbers.
QexAsyncRequest::QexAsyncRequest(QexAsyncRequest_Type type) : _type(type), _id(++s_lastId) {}

QexAsyncRequest::~QexAsyncRequest() = default;

bool QexAsyncRequest::IsStreamed() const {
    return _type == QexAsyncRequest_PLMQuery || _type == QexAsyncRequest_PLMExpand ||
           _type == QexAsyncRequest_PLMPhysical;
}
