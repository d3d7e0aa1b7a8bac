#pragma once
// Caller requests to server instructions, for the asynchronous services and the synchronous fallback:
// one instruction per request (joined under MultiRequests when there are several) and the query tag,
// and the split between what the engine's tasks builder runs and what needs a request of its own.
#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestBase.h>
#include <havrel/xZUQRequestArgs.h>
#include <havrel/xZUQRequestMulti.h>
#include <qex/QexHResult.h>
#include <qex/QexUloList.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMSyncAsyncRequestServicesInfra {
public:
    virtual ~QexPLMSyncAsyncRequestServicesInfra();

    // A failed conversion (an empty list, a null entry, a type without a converter, a selector of no
    // kind, a flat table whose clause or columns cannot be had) is returned, so that nothing runs.
    static HRESULT Convert(const QexUloList<QexXZUQRequestBase>& iRequests, xZUQRequest::Args& oArgs,
                           QexUnicodeString& oTag);
    // Nested MultiRequests instructions are flattened; order is kept within each output.
    static HRESULT SplitXZUQArgs(const xZUQRequest::Args& iArgs, xZUQRequest::Args& oSupported,
                                 xZUQRequest::Multi& oUnsupported);

private:
    static HRESULT _GetQueryTagForRequests(const QexUloList<QexXZUQRequestBase>& iRequests,
                                           QexUnicodeString& oTag);
    static bool _IsRequestTypeSupportedByTaskBuilder(xZUQRequest::EType iType);
    static void _split(const xZUQRequest::Args& iArgs, xZUQRequest::Args& oSupported,
                       xZUQRequest::Multi& oUnsupported);
};
