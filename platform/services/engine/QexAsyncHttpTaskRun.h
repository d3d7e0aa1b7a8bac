#pragma once
// One HTTP task, run on a worker: connect when the request asks, take its body and headers, post over
// the transport, feed a 200 answer to the request's row parser, build the result, release the request's
// resources. Listener reports around it are the scheduler's.
#include <atomic>
#include <cstdint>

#include <qex/QexAsyncHttpRequest.h>
#include <qex/QexAsyncHttpTransport.h>
#include <qex/QexAsyncTaskExtension.h>
#include <qex/QexUloSR.h>
#include <qex/QexUuid.h>

class QexAsyncHttpTaskRun {
public:
    struct Outcome {
        bool ran = false;       // a response came back
        bool succeeded = false; // status 200 and the answer parsed
        QexUloSR<QexAsyncTaskExtension> extension;
    };

    static Outcome Run(QexAsyncHttpRequest& iRequest, QexAsyncHttpTransport* iTransport,
                       std::int64_t iConnectMs, std::int64_t iTotalMs, const std::atomic<bool>& iCancelled,
                       const QexUuid& iTaskId);
};
