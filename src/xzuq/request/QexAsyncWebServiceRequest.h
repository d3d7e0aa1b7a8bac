#pragma once
// The request of a session loading (request kind 12): a plain read of the session service at
// "resources/zuvadoVersioning/sessions/<session name>" on the server root, answered by one JSON document,
// with no body. The session name is percent-encoded as one path segment, so that a name holding "/",
// "..", "?", "#" or "%" cannot reach another resource. A request whose instruction is not a session
// loading searched on the server, or whose path could not be built, fails its body: nothing is sent.
#include <cstdint>

#include <qex/QexAsyncHttpRequest.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloOMap.h>
#include <qex/QexUloOSet.h>
#include <qex/QexUloSR.h>
#include <qex/QexUuid.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexIPLMProviderConnection.h>
#include <havrel/xZUQRequestArgs.h>

class HAVREL_API QexAsyncWebServiceRequest : public QexAsyncHttpRequest {
public:
    struct Params {
        xZUQRequest::Args instruction;
        QexUloSR<QexIPLMProviderConnection> connection; // may be null
        std::int32_t number = 1;                        // handed to the request base as its first flag
    };

    QexAsyncWebServiceRequest(const Params& iParams, unsigned char iFinal);

    HRESULT SetDuplicateElementsExt(int iMode) override;
    // An empty body; E_FAIL for a refused request, so that the task fails before anything is sent.
    HRESULT GetPostArg(QexUnicodeString& oBody) override;
    QexUloIter<QexString> GetRequestHeaders() override;
    HRESULT Connect() override;
    bool IsHandled() override { return !IsURLValid(); }

    const xZUQRequest::Args& GetInstruction() const { return _instruction; }

protected:
    ~QexAsyncWebServiceRequest() override;

private:
    // "/" and the instruction's one parameter value, percent-encoded.
    static HRESULT _BuildUrl(const xZUQRequest::Args& iInstruction, QexUnicodeString& oSuffix);
    // No body is sent: only checks that the instruction is a session loading.
    static HRESULT _GenerateWebServiceRequest(const xZUQRequest::Args& iInstruction);

    xZUQRequest::Args _instruction;
    QexUloSR<QexIPLMProviderConnection> _connection;
    QexUloOMap<std::uint32_t, QexUloOSet<QexUuid>> _duplicates;
    bool _refused = false;
};
