/*
 * Turns a finished request into a JSON document for the caller. For a completion that is not an
 * aggregate, OnTaskCompleted lets ReadAnswer copy the whole stream into a text, which is then
 * parsed and passed on as a document. Every completion that gets past the first test ends in
 * exactly one call, OnAnswer or OnTaskFailed.
 */
#include "QexAsyncJSONInternalCallback.h"

#include <memory>
#include <string>

#include <qex/QexAsyncHttpRequestResult.h>
#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexCheck.h>
#include <qex/QexIUloBinaryStream.h>
#include <qex/QexUloJson.h>

namespace {

// The whole answer; false when there is none or fewer bytes came than announced.
bool ReadAnswer(const QexAsyncTaskContextBase_NG& iContext, std::string& oText) {
    QexAsyncHttpRequestResult* result = iContext.GetHttpResult();
    if (!result)
        return false;
    QexIUloBinaryStream* raw = nullptr;
    std::int64_t size = 0;
    if (result->GetHTTPFullAnswer(raw, size) != S_OK || !raw)
        return false;
    // The stream is released through this guard on every return below, the failed read included.
    const std::unique_ptr<QexIUloBinaryStream, void (*)(QexIUloBinaryStream*)> stream(
        raw, [](QexIUloBinaryStream* s) { s->Release(); });
    oText.resize(static_cast<std::size_t>(size));
    std::int64_t read = 0;
    // A short read fails too: 100 bytes announced and 60 read gives false and an emptied text, so
    // no cut document is kept.
    if (FAILED(stream->Read(size, oText.data(), read)) || read != size) {
        oText.clear();
        return false;
    }
    return true;
}

} // namespace

QexAsyncJSONInternalCallback::QexAsyncJSONInternalCallback(QexIJSONCallBack& iCallback)
    : _callback(&iCallback) {}

QexAsyncJSONInternalCallback::~QexAsyncJSONInternalCallback() = default;

HRESULT QexAsyncJSONInternalCallback::OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) {
    if (!iContext || !iContext->IsCompletion())
        return S_OK;
    // Failure is the starting value; only a zero status, a succeeded outcome and a parsed document
    // change it.
    HRESULT result = E_FAIL;
    QexUloAny document;
    if (iContext->GetStatus() == 0 &&
        iContext->GetOutcome() == QexAsyncTaskContextBase_NG::kOutcomeSucceeded) {
        std::string text;
        if (!iContext->IsAggregate())
            QEX_CHECK(ReadAnswer(*iContext, text));
        if (iContext->GetGroupId().IsNull() || iContext->IsAggregate())
            result = QEX_CHECK(SUCCEEDED(QexUloJson::ParseLargeJsonString(text, document))) ? S_OK : E_FAIL;
    }
    if (result == S_OK)
        _callback->OnAnswer(document);
    else
        _callback->OnTaskFailed();
    return S_OK;
}
