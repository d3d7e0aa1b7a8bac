/*
 * Gives streamed requests neutral defaults and lets them fill their own context, whose extension
 * is made on first need and then carries both progress data and execution result.
 */
#include <qex/QexAsyncStreamedRequest.h>

QexAsyncStreamedRequest::QexAsyncStreamedRequest(QexAsyncRequest_Type type) : QexAsyncRequest(type) {}

QexAsyncStreamedRequest::~QexAsyncStreamedRequest() = default;

HRESULT QexAsyncStreamedRequest::GetStreamedQuery(QexUnicodeString&) {
    return E_NOTIMPL;
}

HRESULT QexAsyncStreamedRequest::ExtendedContextCallBack(QexAsyncTaskContextBase_NG&) {
    return S_OK;
}

QexUnicodeString QexAsyncStreamedRequest::GetRequestName() {
    return QexUnicodeString();
}

HRESULT QexAsyncStreamedRequest::GetOutput(int, void** output) {
    if (output)
        *output = nullptr;
    return E_NOTIMPL;
}

namespace {
// Both setters go through here, so the second finds the first one's extension and adds to it.
// Attach takes over the new object's reference, and SetExtension gives the context its own.
QexAsyncTaskExtension& ExtensionOf(QexAsyncTaskContextBase_NG& context) {
    if (!context.GetExtension()) {
        QexUloSR<QexAsyncTaskExtension> e;
        e.Attach(new QexAsyncTaskExtension());
        context.SetExtension(e.Get());
    }
    return *context.GetExtension();
}
} // namespace

void QexAsyncStreamedRequest::AddProgressDataInContext(std::int64_t done, std::int64_t total) {
    ExtensionOf(_context).SetProgressData(done, total);
}

void QexAsyncStreamedRequest::AddExecResultInContext(IUnknown* result) {
    ExtensionOf(_context).SetExecResult(result);
}
