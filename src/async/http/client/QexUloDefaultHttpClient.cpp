/*
 * Turns a request object into engine parameters, runs them as a task and wraps the answer in a
 * response object. Both entry points meet in Run, which differs only by whether a parent task is
 * given. BuildParams and AddBody do the validation before any task is created, so a refused
 * request leaves nothing in the engine. The HttpCallback carries the answer from the finished task
 * back to Run, which moves its buffer into the response's entity.
 */
#include <havrel/QexUloDefaultHttpClient.h>

#include <qex/QexAsyncTasksFactory_NG.h>
#include <qex/QexAsyncTasksManager.h>
#include <qex/QexAsyncTasksServices_NG.h>
#include <qex/QexCheck.h>
#include <qex/QexUloSR.h>
#include <qex/QexUloUTF8String.h>

#include <havrel/HttpCallback.h>
#include <havrel/QexAsyncHttpOnDovraneRequest.h>
#include <havrel/QexAsyncHttpOnQuillmereRequest.h>
#include <havrel/QexAsyncHttpOnVisuServiceRequest.h>
#include <havrel/QexUloBasicHttpResponse.h>
#include <havrel/QexUloHttpConstants.h>
#include <havrel/QexUloHttpContentType.h>
#include <havrel/QexUloHttpEntityEnclosingRequest.h>
#include <havrel/QexUloHttpStringEntity.h>
#include <havrel/QexUloIOUtils.h>

namespace {

// A failed step is reported as a failed check and returned.
HRESULT Reported(HRESULT hr) {
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

// Looks the method up in a fixed table of pairs. Without a match it returns false and leaves kind
// as it was, so the caller must not go on with it.
bool MethodKind(const QexUloKeyString& method, QexAsyncHttpRequest::Method& kind) {
    const QexUloHttpConstants& k = QexUloHttpConstants::s();
    const std::pair<const QexUloKeyString*, QexAsyncHttpRequest::Method> kinds[] = {
        {&k.Post, QexAsyncHttpRequest::POST},  {&k.Get, QexAsyncHttpRequest::GET},
        {&k.Put, QexAsyncHttpRequest::PUT},    {&k.Delete, QexAsyncHttpRequest::DELETE},
        {&k.Head, QexAsyncHttpRequest::HEAD},  {&k.Options, QexAsyncHttpRequest::OPTIONS},
        {&k.Trace, QexAsyncHttpRequest::TRACE}};
    for (const auto& [key, value] : kinds)
        if (*key == method) {
            kind = value;
            return true;
        }
    return false;
}

bool IsTextMime(const QexUloKeyString& mime) {
    const QexUloHttpConstants& k = QexUloHttpConstants::s();
    return mime == k.ApplicationJson || mime == k.ApplicationXml || mime == k.TextHtml ||
           mime == k.TextPlain || mime == k.TextXml;
}

// The body of an entity-enclosing request, and the entity's own headers where the request has none.
HRESULT AddBody(QexUloHttpRequest& request, QexAsyncHttpRequest::Params& params) {
    const QexUloHttpConstants& k = QexUloHttpConstants::s();
    const QexUloKeyString& method = request.GetMethod();
    if (method != k.Post && method != k.Put && method != k.Patch)
        return S_OK;
    auto* enclosing = dynamic_cast<QexUloHttpEntityEnclosingRequest*>(&request);
    QexUloSR<QexUloHttpEntity> entity;
    if (enclosing)
        entity.Attach(enclosing->GetEntity());
    if (!entity)
        return S_OK;

    // The type is checked before the content is read, since the body is passed on as a text
    // string. An unreadable type is refused like a non-text one.
    const QexUloHttpHeader typeHeader = entity->GetContentType();
    QexUloHttpContentType type = QexUloHttpContentType::CreateNull();
    if (FAILED(QexUloHttpContentType::Create(typeHeader, type)) || !IsTextMime(type.GetMimeType()))
        return Reported(E_INVALIDARG);

    QexIUloInputStream* raw = nullptr;
    HRESULT hr = entity->GetContent(raw);
    QexUloSR<QexIUloInputStream> content;
    content.Attach(raw);
    if (FAILED(hr))
        return Reported(hr);
    QexUloUTF8String text;
    hr = QexUloIOUtils::ToString(content.Get(), text);
    if (FAILED(hr))
        return Reported(hr);
    params.args.body = QexString(std::string(text.View()));

    // A body always goes out labelled: the entity's type (and encoding) when the request gives none.
    if (!request.ContainsHeader(k.ContentType))
        params.args.headers.Append(QexString(std::string(typeHeader.ToString())));
    const QexUloHttpHeader encoding = entity->GetContentEncoding();
    if (!encoding.IsNull() && !request.ContainsHeader(k.ContentEncoding)) {
        if (!encoding.IsSafe())
            return Reported(E_INVALIDARG);
        params.args.headers.Append(QexString(std::string(encoding.ToString())));
    }
    return S_OK;
}

} // namespace

QexUloDefaultHttpClient::QexUloDefaultHttpClient(unsigned char iFlag) : _flag(iFlag) {}

// Fills the parameters step by step, so after a failure they may be half filled and must be
// dropped, as Run does. A version mismatch, for example HTTP/1.0, is returned without the failed
// check that the other refusals raise.
HRESULT QexUloDefaultHttpClient::BuildParams(QexUloHttpRequest& iRequest,
                                             QexAsyncHttpRequest::Params& oParams) const {
    const QexUloHttpProtocolVersion& version = iRequest.GetProtocolVersion();
    if (version.IsNull() || version.ToString() != "HTTP/1.1")
        return E_INVALIDARG;
    if (!MethodKind(iRequest.GetMethod(), oParams.method))
        return Reported(E_INVALIDARG);
    oParams.args.flag = _flag;
    oParams.args.url = QexString(iRequest.GetURL().str());
    // Null headers are skipped, but one unsafe header refuses the whole request rather than being
    // left out.
    for (const QexUloHttpHeader& header : iRequest.GetAllHeaders()) {
        if (header.IsNull())
            continue;
        if (!header.IsSafe())
            return Reported(E_INVALIDARG);
        oParams.args.headers.Append(QexString(header.ToString().str()));
    }
    return AddBody(iRequest, oParams);
}

HRESULT QexUloDefaultHttpClient::Execute(QexUloHttpRequest& iRequest, QexUloHttpResponse*& oResponse) {
    return Run(nullptr, iRequest, oResponse);
}

HRESULT QexUloDefaultHttpClient::ExecutePhysicalTaskOnDovrane(const QexUuid& iParentTask,
                                                              QexUloHttpRequest& iRequest,
                                                              QexUloHttpResponse*& oResponse) {
    // Run tells a child task from a plain one by the pointer alone, not by the id's value, so a
    // null id has to be stopped here.
    if (!QEX_CHECK(!iParentTask.IsNull()))
        return E_INVALIDARG;
    return Run(&iParentTask, iRequest, oResponse);
}

// oResponse is assigned only at the very end, so it is still null after every failure. A parent id
// both links the new logical task and forces the Dovrane request.
HRESULT QexUloDefaultHttpClient::Run(const QexUuid* iParentTask, QexUloHttpRequest& iRequest,
                                     QexUloHttpResponse*& oResponse) {
    if (oResponse)
        return E_INVALIDARG;
    QexAsyncHttpRequest::Params params;
    HRESULT hr = BuildParams(iRequest, params);
    if (FAILED(hr))
        return hr;

    // This reference must last until the end of the method: status and buffer are read from the
    // callback after the task has finished.
    QexUloSR<HttpCallback> callback;
    callback.Attach(new HttpCallback);

    QexAsyncTasksFactory_NG factory;
    QexUuid logicalTask;
    hr = factory.CreateAsyncParallelLogicalTask("HTTP_CLIENT", nullptr, logicalTask);
    if (FAILED(hr))
        return Reported(hr);
    // The link to the parent is made before the physical task is created and started, so the work
    // never begins outside the parent.
    if (iParentTask) {
        hr = QexAsyncTasksManager::GetInstance()->AddVirtualLogicalTaskToLogicalTask(*iParentTask,
                                                                                     logicalTask);
        if (FAILED(hr))
            return Reported(hr);
    }
    // The extension types must be in the parameters before the request object is constructed from
    // them below. Empty ones leave the engine's defaults in place.
    if (!iRequest.GetRequestExtType().IsEmpty())
        params.requestExtType = iRequest.GetRequestExtType();
    if (!iRequest.GetAnswerExtType().IsEmpty())
        params.answerExtType = iRequest.GetAnswerExtType();

    QexUloSR<QexAsyncHttpRequest> request;
    const QexUnicodeString& service = iRequest.GetServiceName();
    // The parent is tested before the service name: a request naming "Quillmere" still goes
    // through Dovrane when it has a parent. No connection name is set, so the default connection
    // is used.
    if (iParentTask || service == "Dovrane")
        request.Attach(new QexAsyncHttpOnDovraneRequest(params));
    else if (service == "NotDefined")
        request.Attach(new QexAsyncHttpRequest(params));
    else if (service == "Quillmere")
        request.Attach(new QexAsyncHttpOnQuillmereRequest(params));
    else if (service == "VisuService")
        request.Attach(new QexAsyncHttpOnVisuServiceRequest(params));
    else {
        QexAssertionFailed("unknown service", __FILE__, __LINE__);
        return E_FAIL;
    }
    request->SetFlag(QexAsyncHttpRequest::kClientFlag, true);

    hr = factory._CreatePhysicalTask(QexUuid(), request.Get(), callback.Get(), logicalTask);
    // The local reference is dropped before the result is tested, so it is released on success and
    // failure alike.
    request.Reset();
    if (FAILED(hr))
        return Reported(hr);
    QexAsyncTasksServices_NG services;
    hr = services.StartAsyncTaskAndWait(logicalTask);
    if (FAILED(hr))
        return Reported(hr);

    // When the task ends without a usable answer, the callback still holds 456. That value then
    // becomes the status line's code and the call returns S_OK, so callers must look at the status
    // as well as the result.
    const QexUloHttpStatusLine statusLine(QexUloHttpProtocolVersion(QexUloHttpConstants::s().Http, 1, 1),
                                          callback->GetStatus());
    QexUloSR<QexUloBasicHttpResponse> response;
    response.Attach(new QexUloBasicHttpResponse(statusLine));
    QexUloSR<QexUloHttpStringEntity> entity;
    entity.Attach(new QexUloHttpStringEntity);
    entity->MoveContent(callback.Get());
    // The response takes its own reference on the entity, so the local one can go at the end of
    // the method. Detach then hands the response's reference to the caller.
    response->SetEntity(entity.Get());
    oResponse = response.Detach();
    return S_OK;
}
