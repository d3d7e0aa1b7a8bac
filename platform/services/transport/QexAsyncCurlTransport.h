#pragma once
// The task engine's HTTP transport over libcurl: HTTP/1.1 over http or https, the exchange's connect and
// total time-outs, the status, header lines and body chunks handed to the receiver as they arrive, and
// the transfer stopped as soon as the receiver is cancelled or refuses a chunk. Each thread running
// exchanges (a worker, or a caller running its waited task) keeps one connection handle of its own, so
// its consecutive exchanges reuse their connection. It is the engine's default transport from the load
// of the platform library on.
#include <qex/QexAsyncHttpTransport.h>

class QexAsyncCurlTransport : public QexAsyncHttpTransport {
public:
    HRESULT Exchange(const QexAsyncHttpOutgoing& iRequest, QexAsyncHttpReceiver& iReceiver) override;
};
