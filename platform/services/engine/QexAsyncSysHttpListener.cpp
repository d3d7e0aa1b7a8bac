/*
 * Passes the times and byte counts of an exchange on to the statistics object, and drops them when
 * there is none.
 */
#include <qex/QexAsyncSysHttpListener.h>

QexAsyncSysHttpListener::QexAsyncSysHttpListener(QexAsyncSysHttpStatistics* statistics)
    : _statistics(statistics) {}

QexAsyncSysHttpListener::~QexAsyncSysHttpListener() = default;

void QexAsyncSysHttpListener::HandleRequestStarted(std::int64_t ms) {
    if (_statistics)
        _statistics->SetRequestStart(ms);
}

void QexAsyncSysHttpListener::HandleFirstByte(std::int64_t ms) {
    if (_statistics)
        _statistics->SetFirstByte(ms);
}

// Once a nonzero end time is stored, the statistics' GetJson stops failing.
void QexAsyncSysHttpListener::HandleRequestEnded(std::int64_t ms, std::int64_t sent, std::int64_t received) {
    if (!_statistics)
        return;
    _statistics->SetRequestEnd(ms);
    _statistics->SetBytesSent(sent);
    _statistics->SetBytesReceived(received);
}
