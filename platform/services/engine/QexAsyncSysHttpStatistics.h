#pragma once
// Figures of one HTTP exchange: request start, first answer byte and end (ms since 1970), bytes sent and
// received. Fed by the platform HTTP listener on the task's thread.
#include <cstdint>

#include <qex/QexAsyncStatistics.h>

class QexAsyncSysHttpStatistics : public QexAsyncStatistics {
public:
    QexAsyncSysHttpStatistics() = default;

    void SetRequestStart(std::int64_t iMs) { _start = iMs; }
    void SetFirstByte(std::int64_t iMs) { _firstByte = iMs; }
    void SetRequestEnd(std::int64_t iMs) { _end = iMs; }
    void SetBytesSent(std::int64_t iBytes) { _sent = iBytes; }
    void SetBytesReceived(std::int64_t iBytes) { _received = iBytes; }

    std::int64_t GetRequestStart() const { return _start; }
    std::int64_t GetFirstByte() const { return _firstByte; }
    std::int64_t GetRequestEnd() const { return _end; }
    std::int64_t GetBytesSent() const { return _sent; }
    std::int64_t GetBytesReceived() const { return _received; }

    // {"start", "firstByte", "end", "sent", "received"}; E_FAIL before the exchange ended.
    HRESULT GetJson(QexUloJsonObject& oJson) override;

private:
    std::int64_t _start = 0;
    std::int64_t _firstByte = 0;
    std::int64_t _end = 0;
    std::int64_t _sent = 0;
    std::int64_t _received = 0;
};
