#pragma once
// The request generator: splits a logical server-query request by object weight (identifiers x selects)
// and instruction count into physical sub-requests of balanced weight, taking the identifiers it hands
// out away from the instruction. Made for one call of the engine.
#include <cstdint>
#include <vector>

#include <qex/QexHResult.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexIPLMProviderConnection.h>
#include <havrel/xZUQRequestArgs.h>

class QexAsyncHttpRequest;

class HAVREL_API QexAsyncXZUQRequestGenerator {
public:
    QexAsyncXZUQRequestGenerator(QexIPLMProviderConnection* iConnection, xZUQRequest::Args* iInstruction);
    ~QexAsyncXZUQRequestGenerator() = default;

    // Appends the sub-requests (one reference each, for the engine); nothing before the final call.
    HRESULT Generate(std::vector<QexAsyncHttpRequest*>& oRequests, bool iFinal);

    // More instructions than a request takes, or at least a request's weight.
    static bool IsEnoughElements(const xZUQRequest::Args& iInstruction);
    static std::int64_t InstructionCount(const xZUQRequest::Args& iInstruction);
    static std::int64_t SelectCount(const xZUQRequest::Args& iInstruction);
    static std::int64_t Weight(const xZUQRequest::Args& iInstruction);
    // The requests the instruction is cut into (0 when it has no instruction or no weight).
    static std::int64_t RequestCount(const xZUQRequest::Args& iInstruction);

private:
    struct Entry {
        xZUQRequest::Args* instruction;
        std::int64_t weight;
    };
    void OneRequest(xZUQRequest::Args& ioInstruction, std::vector<QexAsyncHttpRequest*>& oRequests);
    HRESULT Distribute(std::int64_t iRequests, std::vector<QexAsyncHttpRequest*>& oRequests);
    void TakeFrom(Entry& ioEntry, std::int64_t iQuota, std::int64_t& ioFilled, bool iLast,
                  xZUQRequest::Multi& ioParts);

    QexIPLMProviderConnection* _connection; // the request's, alive for the call
    xZUQRequest::Args* _instruction;
};
