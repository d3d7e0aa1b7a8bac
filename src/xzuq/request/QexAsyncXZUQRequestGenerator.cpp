/*
 * Cuts one query instruction into HTTP requests of roughly equal weight, where weight is
 * identifiers times selects. Generate acts only on the final call: RequestCount picks the number
 * of requests, then OneRequest sends the instruction as it is or Distribute shares its parts out
 * through TakeFrom. Identifiers leave the caller's instruction as they are handed out, so the
 * instruction doubles as the record of what is still unsent. An instruction containing a search
 * bypasses the cutting and goes out whole.
 */
#include <havrel/QexAsyncXZUQRequestGenerator.h>

#include <algorithm>
#include <functional>

#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>

#include <havrel/QexAsyncXZUQEnv.h>
#include <havrel/QexAsyncXZUQRequest.h>
#include <havrel/QexAsyncXZUQRequestSplitter.h>

namespace {

using xZUQRequest::Args;

bool IsMultiNoType(const Args& a) {
    return a.Mode == xZUQRequest::MultiRequests && a.Type == xZUQRequest::NoType;
}

// Rounds the quotient up for a non-negative a and a positive b: Ceiling(7, 3) is 9 / 3 = 3. A zero
// b would divide by zero, so the callers raise or test the divisor first.
std::int64_t Ceiling(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}

// At least 1: a query asking only for the implicit columns has no select text, yet its identifiers
// must still be sent (and each taken identifier must use up room).
std::int64_t OwnSelectCount(const Args& a) {
    std::int64_t count = a.Select.Set.Size();
    for (const auto& [kind, selects] : a.Select.ByKind)
        count += selects.Size();
    return std::max<std::int64_t>(1, count);
}

// Counts identifiers at every depth, without the select factor; OneRequest uses it to tell an
// empty instruction from one worth sending.
std::int64_t IdentifierTotal(const Args& a) {
    std::int64_t total = a.GetObjectIdsList().Size();
    if (a.Mode == xZUQRequest::MultiRequests)
        for (int i = 1; i <= a.MultiRequests.Size(); ++i)
            total += IdentifierTotal(a.MultiRequests[i]);
    return total;
}

void ClearIdentifiers(Args& a) {
    a.ModifyObjectIdsList().Ids = QexUloArray<QexUuid>();
    if (a.Mode == xZUQRequest::MultiRequests)
        for (int i = 1; i <= a.MultiRequests.Size(); ++i)
            ClearIdentifiers(a.MultiRequests.GetW(i));
}

// Estimates how many parts of at most quota weight the instruction falls into. It rounds up per
// sub-instruction because a part comes from one of them only: weights 5 and 12 with quota 10 give
// 1 + 2 = 3, not 2. A quota of 0, which arises when there are more requests than weight, gives 0.
std::int64_t ChunkCount(const Args& a, std::int64_t quota) {
    if (!IsMultiNoType(a))
        return quota > 0 ? Ceiling(QexAsyncXZUQRequestGenerator::Weight(a), quota) : 0;
    std::int64_t count = 0;
    for (int i = 1; i <= a.MultiRequests.Size(); ++i)
        count += ChunkCount(a.MultiRequests[i], quota);
    return count;
}

const QexAsyncXZUQEnv& Env() {
    return QexAsyncXZUQEnv::s();
}

} // namespace

QexAsyncXZUQRequestGenerator::QexAsyncXZUQRequestGenerator(QexIPLMProviderConnection* iConnection,
                                                           Args* iInstruction)
    : _connection(iConnection), _instruction(iInstruction) {}

// A typed multi-request counts as one instruction. An untyped one is a mere container, so its
// members are counted instead and an empty one gives 0.
std::int64_t QexAsyncXZUQRequestGenerator::InstructionCount(const Args& a) {
    if (!IsMultiNoType(a))
        return 1;
    std::int64_t count = 0;
    for (int i = 1; i <= a.MultiRequests.Size(); ++i)
        count += InstructionCount(a.MultiRequests[i]);
    return count;
}

std::int64_t QexAsyncXZUQRequestGenerator::SelectCount(const Args& a) {
    std::int64_t count = OwnSelectCount(a);
    if (a.Mode == xZUQRequest::MultiRequests)
        for (int i = 1; i <= a.MultiRequests.Size(); ++i)
            count += SelectCount(a.MultiRequests[i]);
    return count;
}

// Each level multiplies its own identifiers by its own selects, then adds its members: 10
// identifiers with 3 selects plus a member of 4 with 2 weigh 38.
std::int64_t QexAsyncXZUQRequestGenerator::Weight(const Args& a) {
    std::int64_t weight = a.GetObjectIdsList().Size() * OwnSelectCount(a);
    if (a.Mode == xZUQRequest::MultiRequests)
        for (int i = 1; i <= a.MultiRequests.Size(); ++i)
            weight += Weight(a.MultiRequests[i]);
    return weight;
}

bool QexAsyncXZUQRequestGenerator::IsEnoughElements(const Args& a) {
    return InstructionCount(a) > Env()._MaxInstructionsCountPerRequest ||
           Weight(a) >= Env()._MaxObjectsWeightPerRequest;
}

// Takes whichever limit demands more requests: 25 instructions at 10 each need 3, a weight of 5000
// at 1000 each needs 5, so the answer is 5. Raising both limits to at least 1 keeps a zero or
// negative setting out of the division.
std::int64_t QexAsyncXZUQRequestGenerator::RequestCount(const Args& a) {
    const std::int64_t instructions = InstructionCount(a);
    const std::int64_t weight = Weight(a);
    if (instructions == 0 || weight == 0)
        return 0;
    const std::int64_t maxInstructions = std::max<std::int64_t>(1, Env()._MaxInstructionsCountPerRequest);
    const std::int64_t maxWeight = std::max<std::int64_t>(1, Env()._MaxObjectsWeightPerRequest);
    const std::int64_t n1 = instructions > maxInstructions ? Ceiling(instructions, maxInstructions) : 1;
    const std::int64_t n2 = weight > maxWeight ? Ceiling(weight, maxWeight) : 1;
    return std::max(n1, n2);
}

void QexAsyncXZUQRequestGenerator::OneRequest(Args& ioInstruction,
                                              std::vector<QexAsyncHttpRequest*>& oRequests) {
    // An empty instruction is dropped, with a trace if tracing is on, which lets Distribute call
    // this even for a round that collected nothing.
    if (IdentifierTotal(ioInstruction) == 0) {
        if (QexEktXmlTraces::IsActive())
            QexEktXmlTraces::Write(
                "ADP", "Error", "ADP",
                "QexAsyncXZUQRequestGenerator::_GenerateRequest - Given args is empty. Request "
                "is not generated.");
        return;
    }
    QexAsyncXZUQRequest::Params params;
    params.instruction = ioInstruction;
    params.connection = _connection;
    oRequests.push_back(new QexAsyncXZUQRequest(params, true, QexAsyncAnswer_TCL, 0));
    // The parameters already hold their own copy, so this empties only the source and keeps a
    // later call from sending the same identifiers again.
    ClearIdentifiers(ioInstruction);
}

// Moves a whole entry when it stays below the quota or when this is the last request, otherwise
// just enough leading identifiers to reach the quota. The entry's weight and the filled weight
// change together, since Distribute steers by both.
void QexAsyncXZUQRequestGenerator::TakeFrom(Entry& ioEntry, std::int64_t iQuota, std::int64_t& ioFilled,
                                            bool iLast, xZUQRequest::Multi& ioParts) {
    Args& source = *ioEntry.instruction;
    if (iLast || ioFilled + ioEntry.weight < iQuota) {
        ioParts.Append(source);
        ioFilled += ioEntry.weight;
        ClearIdentifiers(source);
        ioEntry.weight = 0;
        return;
    }
    std::int64_t room = iQuota - ioFilled;
    Args copy = source;
    ClearIdentifiers(copy);
    const std::int64_t selects = OwnSelectCount(source);
    QexUloArray<QexUuid>& ids = source.ModifyObjectIdsList().Ids;
    QexUloArray<QexUuid> kept;
    for (int i = 1; i <= ids.Size(); ++i) {
        // Room is tested before the subtraction, so the last identifier taken may overshoot: with
        // room 5 and 3 selects, two identifiers go and the part weighs 6.
        if (room > 0) {
            copy.ModifyObjectIdsList().Ids.Append(ids[i]);
            room -= selects;
        } else {
            kept.Append(ids[i]);
        }
    }
    ids = kept;
    const std::int64_t w = Weight(copy);
    ioParts.Append(copy);
    ioFilled += w;
    ioEntry.weight -= w;
}

HRESULT QexAsyncXZUQRequestGenerator::Distribute(std::int64_t iRequests,
                                                 std::vector<QexAsyncHttpRequest*>& oRequests) {
    Args& I = *_instruction;
    const std::int64_t W = Weight(I);
    // The first request absorbs the remainder: a weight of 100 over 3 requests gives q = 33 and q0
    // = 34. The instruction quotas below are derived the same way from the chunk count.
    const std::int64_t q = W / iRequests, q0 = q + W % iRequests;
    const std::int64_t C = ChunkCount(I, q);
    const std::int64_t k = C / iRequests, k0 = k + C % iRequests;

    // Entries point into the instruction itself, so what TakeFrom removes from an entry is gone
    // from the caller's instruction too.
    std::vector<Entry> entries;
    if (IsMultiNoType(I)) {
        for (int i = 1; i <= I.MultiRequests.Size(); ++i) {
            Args& sub = I.MultiRequests.GetW(i);
            std::int64_t weight = sub.GetObjectIdsList().Size() * SelectCount(sub);
            if (sub.Mode == xZUQRequest::MultiRequests)
                for (int j = 1; j <= sub.MultiRequests.Size(); ++j)
                    weight += Weight(sub.MultiRequests[j]);
            entries.push_back({&sub, weight});
        }
    } else {
        entries.push_back({&I, W});
    }
    // Equal weights are ordered by address through std::less, which gives pointers a total order,
    // so the comparison stays valid for std::sort.
    auto lightestFirst = [](const Entry& a, const Entry& b) {
        return a.weight != b.weight ? a.weight < b.weight
                                    : std::less<const Args*>()(a.instruction, b.instruction);
    };
    for (std::int64_t r = 0; r < iRequests; ++r) {
        const std::int64_t weightQuota = r == 0 ? q0 : q;
        const std::int64_t instructionQuota = r == 0 ? k0 : k;
        const bool last = r == iRequests - 1;
        Args request;
        request.Mode = xZUQRequest::MultiRequests;
        request.Type = xZUQRequest::NoType;
        request.SearchMode = I.SearchMode;
        std::int64_t filled = 0, parts = 0;
        std::sort(entries.begin(), entries.end(), lightestFirst);
        // Light entries go first, but one place of the instruction quota is held back for a heavy
        // one: a quota of 3 admits two here.
        for (Entry& e : entries) {
            if (e.weight == 0)
                continue;
            if (parts >= instructionQuota - 1 || filled >= weightQuota)
                break;
            TakeFrom(e, weightQuota, filled, false, request.MultiRequests);
            ++parts;
        }
        // Sorting again is needed because the first pass changed weights; the walk then goes from
        // the heaviest down to fill the weight still missing. The last request ignores the quota
        // and takes every remaining entry, so rounding leaves nothing behind.
        std::sort(entries.begin(), entries.end(), lightestFirst);
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            if (e->weight == 0)
                continue;
            if (!last && filled >= weightQuota)
                break;
            TakeFrom(*e, weightQuota, filled, last, request.MultiRequests);
        }
        OneRequest(request, oRequests);
    }
    for (const Entry& e : entries)
        if (!QEX_CHECK(e.weight == 0))
            return E_FAIL;
    return S_OK;
}

HRESULT QexAsyncXZUQRequestGenerator::Generate(std::vector<QexAsyncHttpRequest*>& oRequests, bool iFinal) {
    if (!iFinal || !_instruction)
        return S_OK;
    // Tested before RequestCount because a search without identifiers weighs 0 and would be taken
    // for an empty instruction.
    if (QexAsyncXZUQRequestSplitter::ContainsSearch(*_instruction)) {
        QexAsyncXZUQRequest::Params params;
        params.instruction = *_instruction;
        params.connection = _connection;
        oRequests.push_back(new QexAsyncXZUQRequest(params, true, QexAsyncAnswer_TCL, 0));
        // The copy carries every sub-instruction: cutting the same instruction again would send them twice.
        return S_OK;
    }
    const std::int64_t n = RequestCount(*_instruction);
    if (n == 0)
        return S_OK;
    if (n == 1) {
        OneRequest(*_instruction, oRequests);
        return S_OK;
    }
    return Distribute(n, oRequests);
}
