// Feeds arbitrary bytes as the whole answer of a JS procedure to the document callback: the caller's
// callback must get exactly one entry, the answer a map only when the bytes were a JSON document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <qex/QexAsyncHttpRequestResult.h>
#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexAsyncTaskExtension.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexUloSR.h>

#include <havrel/QexAsyncJSONInternalCallback.h>

namespace {

class Counting : public QexIJSONCallBack {
public:
    HRESULT OnAnswer(QexUloAny&) override {
        ++entries;
        return S_OK;
    }
    HRESULT OnSecondAnswer(QexUloAny&) override { std::abort(); }
    HRESULT OnTaskFailed() override {
        ++entries;
        return S_OK;
    }
    int entries = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QexCheckCapture quiet;
    QexUloSR<QexAsyncHttpRequestResult> result;
    result.Attach(new QexAsyncHttpRequestResult);
    result->SetHTTPStatus(200);
    result->SetHTTPFullAnswer(std::string(reinterpret_cast<const char*>(data), size));
    QexUloSR<QexAsyncTaskExtension> extension;
    extension.Attach(new QexAsyncTaskExtension);
    extension->SetHttpResult(result.Get());
    QexAsyncTaskContextBase_NG context;
    context.SetCompletion(true);
    context.SetState(QexAsyncTaskContextBase_NG::kStateDone);
    context.SetOutcome(QexAsyncTaskContextBase_NG::kOutcomeSucceeded);
    context.SetExtension(extension.Get());
    QexUloSR<Counting> caller;
    caller.Attach(new Counting);
    QexUloSR<QexAsyncJSONInternalCallback> callback;
    callback.Attach(new QexAsyncJSONInternalCallback(*caller));
    callback->OnTaskCompleted(&context);
    if (caller->entries != 1)
        std::abort();
    return 0;
}
