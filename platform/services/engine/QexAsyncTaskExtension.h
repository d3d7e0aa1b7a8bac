#pragma once
// What a finished task hands its completion callback beside the context's codes: the HTTP result of an
// HTTP task, the progress data or the execution result of a streamed request.
#include <cstdint>

#include <qex/IUnknown.h>
#include <qex/QexAsyncHttpRequestResult.h>
#include <qex/QexUloSR.h>
#include <qex/QexUloSharable.h>

class QexAsyncTaskExtension : public QexUloSharable {
public:
    QexAsyncTaskExtension() = default;
    ~QexAsyncTaskExtension() override;

    // The HTTP result (one reference held), or null.
    QexAsyncHttpRequestResult* GetHttpResult() const { return _httpResult.Get(); }
    void SetHttpResult(QexAsyncHttpRequestResult* iResult) { _httpResult = iResult; }

    // Progress of a streamed request: done and total, -1 when unknown.
    void SetProgressData(std::int64_t iDone, std::int64_t iTotal);
    std::int64_t GetProgressDone() const { return _progressDone; }
    std::int64_t GetProgressTotal() const { return _progressTotal; }

    // The execution result of a streamed request (one reference held), or null.
    void SetExecResult(IUnknown* iResult);
    IUnknown* GetExecResult() const { return _execResult; }

private:
    QexUloSR<QexAsyncHttpRequestResult> _httpResult;
    std::int64_t _progressDone = -1;
    std::int64_t _progressTotal = -1;
    IUnknown* _execResult = nullptr;
};
