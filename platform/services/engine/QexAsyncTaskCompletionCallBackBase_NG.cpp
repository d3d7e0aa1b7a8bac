/*
 * Answers queries for the callback interface itself and leaves other ids, or a null out pointer,
 * to the base class.
 */
#include <qex/QexAsyncTaskCompletionCallBackBase_NG.h>

HRESULT QexAsyncTaskCompletionCallBackBase_NG::QueryInterface(const GUID& iid, void** out) {
    if (out && iid == IID_QexIAsyncTaskCompletionCallBackBase) {
        // The pointer handed out carries its own reference, which the caller must release.
        AddRef();
        *out = static_cast<QexIAsyncTaskCompletionCallBackBase*>(this);
        return S_OK;
    }
    return QexBaseUnknown::QueryInterface(iid, out);
}

HRESULT QexAsyncTaskCompletionCallBackBase_NG::OnTaskCompleted(QexAsyncTaskContextBase_NG*) {
    return S_OK;
}

HRESULT QexAsyncTaskCompletionCallBackBase_NG::OnTaskProgressed(QexAsyncTaskContextBase_NG*) {
    return S_OK;
}

QexAsyncTaskCompletionCallBackBase_NG::~QexAsyncTaskCompletionCallBackBase_NG() = default;
