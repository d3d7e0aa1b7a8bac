#pragma once
// The HTTP client over the task engine: each request runs as one physical task under a logical task of
// its own ("HTTP_CLIENT"), and Execute waits for it. The engine request is chosen by the request's
// service name: "NotDefined" a plain request, "Dovrane", "Quillmere" and "VisuService" the requests that
// connect to their service first. An HTTP error status is no failure: it travels in the response's status
// line. No state is kept between calls; no lock is taken.
#include <qex/QexAsyncHttpRequest.h>
#include <qex/QexUuid.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpClient.h>

class HAVREL_API QexUloDefaultHttpClient : public QexUloHttpClient {
public:
    // The flag travels unchanged in the engine arguments of every request.
    explicit QexUloDefaultHttpClient(unsigned char iFlag);

    // E_INVALIDARG for a version other than HTTP/1.1, a method the engine does not run (PATCH), a header
    // holding CR or LF, a body whose content type is not JSON, XML, HTML or plain text, or a response
    // pointer that is not null; E_FAIL for an unknown service; the engine's failures otherwise.
    HRESULT Execute(QexUloHttpRequest& iRequest, QexUloHttpResponse*& oResponse) override;

protected:
    ~QexUloDefaultHttpClient() override = default;

private:
    // The same, always through the Dovrane request, with the new logical task attached to the caller's.
    HRESULT ExecutePhysicalTaskOnDovrane(const QexUuid& iParentTask, QexUloHttpRequest& iRequest,
                                         QexUloHttpResponse*& oResponse);
    HRESULT Run(const QexUuid* iParentTask, QexUloHttpRequest& iRequest, QexUloHttpResponse*& oResponse);
    HRESULT BuildParams(QexUloHttpRequest& iRequest, QexAsyncHttpRequest::Params& oParams) const;

    unsigned char _flag;
};
