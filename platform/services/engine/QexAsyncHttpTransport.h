#pragma once
// What carries one HTTP exchange of the engine. The engine builds the outgoing request (method, absolute
// URL, checked header lines, body already compressed when asked) and a receiver; the transport sends it
// and gives back, in order, the status, the header lines and the body chunks. It polls the receiver for
// cancellation (shutdown, time-out) and then stops as soon as it can.
//
// The default transport is installed once by the HTTP library (libcurl); tests inject their own through
// the engine's testing hooks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <qex/QexAsyncHttpRequest.h>
#include <qex/QexHResult.h>

struct QexAsyncHttpOutgoing {
    QexAsyncHttpRequest::Method method = QexAsyncHttpRequest::GET;
    std::string url;
    std::vector<std::string> headers; // "Name: value", no CR LF
    std::string body;
    std::int64_t connectTimeoutMs = 0;
    std::int64_t totalTimeoutMs = 0;
};

class QexAsyncHttpReceiver {
public:
    virtual ~QexAsyncHttpReceiver() = default;
    // The response status, before any header line or body byte.
    virtual void OnStatus(int iStatus) = 0;
    // One response header line (the status line first), without its CR LF.
    virtual void OnHeaderLine(std::string_view iLine) = 0;
    // A body chunk; false asks the transport to stop (the exchange then fails).
    virtual bool OnBody(const char* iBytes, std::size_t iLength) = 0;
    // Polled by the transport: true once the task is cancelled.
    virtual bool IsCancelled() const = 0;
};

class QexAsyncHttpTransport {
public:
    virtual ~QexAsyncHttpTransport() = default;

    // S_OK when a response came back, whatever its status; a failure when none did (no connection,
    // time-out, cancellation, a receiver that asked to stop).
    virtual HRESULT Exchange(const QexAsyncHttpOutgoing& iRequest, QexAsyncHttpReceiver& iReceiver) = 0;

    // The transport of the process, installed by the HTTP library. Without one every exchange fails.
    static void InstallDefault(std::shared_ptr<QexAsyncHttpTransport> iTransport);
    static std::shared_ptr<QexAsyncHttpTransport> GetDefault();
};
