#pragma once
// The legacy splitting of a logical server-query request: it cuts the request's instruction by identifier
// counts per instruction and instructions per request into physical sub-requests, taking the identifiers
// it hands out away from the instruction. Made for one call of the engine, on the request's thread.
#include <cstdint>
#include <vector>

#include <qex/QexHResult.h>
#include <qex/QexUloOMap.h>
#include <qex/QexUloOSet.h>
#include <qex/QexUuid.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexIPLMProviderConnection.h>
#include <havrel/xZUQRequestArgs.h>

class QexAsyncHttpRequest;

class HAVREL_API QexAsyncXZUQRequestSplitter {
public:
    using Seen = QexUloOMap<std::uint32_t, QexUloOSet<QexUuid>>;

    QexAsyncXZUQRequestSplitter(xZUQRequest::Args& ioInstruction, Seen& ioSeen, int iDuplicateMode,
                                QexIPLMProviderConnection* iConnection);

    bool IsEnoughElements() const;
    // Appends the sub-requests (one reference each, for the engine); the result of the last cut.
    HRESULT GetSubRequests(std::vector<QexAsyncHttpRequest*>& oRequests, bool iFinal);

    // The identifier limit of one instruction of the instruction's kind.
    static std::int32_t Limit(const xZUQRequest::Args& iInstruction);
    static bool ContainsSearch(const xZUQRequest::Args& iInstruction);

private:
    bool IsEnough(const xZUQRequest::Args& iInstruction) const;
    HRESULT LivePart(xZUQRequest::Args& ioSource, std::vector<QexAsyncHttpRequest*>& oRequests);
    HRESULT LiveParts(xZUQRequest::Args& ioMulti, std::vector<QexAsyncHttpRequest*>& oRequests);
    HRESULT FinalParts(xZUQRequest::Args& ioSource, std::vector<QexAsyncHttpRequest*>& oRequests);
    HRESULT MixedParts(const std::vector<xZUQRequest::Args*>& iSources, xZUQRequest::ESearchMode iMode,
                       std::vector<QexAsyncHttpRequest*>& oRequests);
    void Make(const xZUQRequest::Args& iInstruction, std::int32_t iAnswerFormat,
              std::vector<QexAsyncHttpRequest*>& oRequests);
    // Moves the first count identifiers of the source into the copy (recorded under duplicate mode 2).
    void Take(xZUQRequest::Args& ioSource, int iCount, xZUQRequest::Args& ioCopy);

    xZUQRequest::Args& _instruction;
    Seen& _seen;
    int _duplicateMode;
    QexIPLMProviderConnection* _connection; // the request's, alive for the call
};
