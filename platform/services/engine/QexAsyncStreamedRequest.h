#pragma once
// A request the engine runs by calling RunSync on a worker (PLM requests of the adapter, kinds 1, 3 and
// 7). The request reports through the callback it is given and fills the context itself: progress data
// and an execution result.
#include <cstdint>

#include <qex/QexAsyncRequest.h>
#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

class QexIAsyncTaskCompletionCallBackBase;

class QexAsyncStreamedRequest : public QexAsyncRequest {
public:
    // Status bits set by SetRequestStatus.
    static constexpr int kStatusDone = 2;
    static constexpr int kStatusFailed = 4;

    // The query text the request streams; E_NOTIMPL here.
    virtual HRESULT GetStreamedQuery(QexUnicodeString& oQuery);
    // Runs the request on the calling worker; the engine then reports the request's context once, as a
    // failure when RunSync fails or the status has kStatusFailed.
    virtual HRESULT RunSync(QexIAsyncTaskCompletionCallBackBase* iCallback) = 0;
    // Called with the context before it is reported; nothing here.
    virtual HRESULT ExtendedContextCallBack(QexAsyncTaskContextBase_NG& ioContext);
    virtual QexUnicodeString GetRequestName();
    // Output number index of the request; E_NOTIMPL here.
    virtual HRESULT GetOutput(int iIndex, void** oOutput);
    ~QexAsyncStreamedRequest() override;

    // Progress data (done, total; -1 when new) and the execution result, put into the context.
    void AddProgressDataInContext(std::int64_t iDone, std::int64_t iTotal);
    void AddExecResultInContext(IUnknown* iResult);
    void SetRequestStatus(int iStatus) { _status = iStatus; }
    int GetRequestStatus() const { return _status; }
    // The context the request filled, read by the engine after RunSync.
    QexAsyncTaskContextBase_NG& GetContext() { return _context; }

protected:
    explicit QexAsyncStreamedRequest(QexAsyncRequest_Type iType);

private:
    QexAsyncTaskContextBase_NG _context;
    int _status = 0;
};
