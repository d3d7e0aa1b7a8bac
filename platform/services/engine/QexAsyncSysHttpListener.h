#pragma once
// The platform HTTP listener: told of one exchange by the engine (start, first byte, end, bytes sent and
// received) and writing it into HTTP statistics (one reference held, may be null).
#include <cstdint>

#include <qex/QexAsyncSysHttpStatistics.h>
#include <qex/QexUloSR.h>
#include <qex/QexUloSharable.h>

class QexAsyncSysHttpListener : public QexUloSharable {
public:
    explicit QexAsyncSysHttpListener(QexAsyncSysHttpStatistics* iStatistics);
    ~QexAsyncSysHttpListener() override;

    virtual void HandleRequestStarted(std::int64_t iMs);
    virtual void HandleFirstByte(std::int64_t iMs);
    virtual void HandleRequestEnded(std::int64_t iMs, std::int64_t iBytesSent, std::int64_t iBytesReceived);

private:
    QexUloSR<QexAsyncSysHttpStatistics> _statistics;
};
