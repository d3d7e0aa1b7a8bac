#pragma once
// The blocking exchange of the synchronous fallback, over the system library's HTTP connection, and the
// fallback itself: one policy-states instruction sent, read, parsed and handed to the completion
// callback on the caller's thread, as if the task engine had run it.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <havrel/xZUQRequestArgs.h>
#include <qex/QexHResult.h>
#include <qex/QexUloArray.h>
#include <qex/QexUnicodeString.h>

class QexIAsyncTaskCompletionCallBackBase;

class HAVREL_API QexPLMSyncRequestServices {
public:
    QexPLMSyncRequestServices() = default;
    QexPLMSyncRequestServices(const QexPLMSyncRequestServices&) = default;
    virtual ~QexPLMSyncRequestServices();

    // On success the buffer (C heap, the caller frees it) holds the whole answer and a zero byte, the
    // length counting the answer alone; no answer at all leaves a null buffer and 0. Any status other
    // than 200, a time-out or a header line holding CR or LF inside fails.
    HRESULT ExecuteXZUQQueries(const QexUnicodeString& iUrl, const QexUloArray<QexUnicodeString>& iHeaders,
                               const QexUnicodeString& iMethod, const QexUnicodeString& iBody, char*& oBuffer,
                               std::uint64_t& oLength);

    // The fallback sequence for one instruction; the callback is always called once (status -3 when the
    // exchange or the parse failed), unless the instruction or the server address is refused first.
    HRESULT ExecuteFallback(const xZUQRequest::Args& iArgs, QexIAsyncTaskCompletionCallBackBase* iCallback);
};
