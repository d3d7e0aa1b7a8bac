/*
 * Cuts an instruction by fixed limits: so many identifiers per instruction, so many instructions
 * per request. GetSubRequests may be called repeatedly while identifiers arrive; until the final
 * call only full requests leave, and the final call sends the rest, through FinalParts for a
 * single source or MixedParts for several. Identifiers leave the source when they are cut, so
 * whatever the instruction still holds is unsent. With _XZUQ_MaxHttpThreadsMaxRequests set nothing
 * is cut early, and _IVD_HttpMax, when at least 1, caps the requests of a final cut.
 */
#include <havrel/QexAsyncXZUQRequestSplitter.h>

#include <string>
#include <utility>

#include <qex/QexCheck.h>
#include <qex/QexUloSR.h>

#include <havrel/HavrelToolboxEnv.h>
#include <havrel/QexAsyncXZUQEnv.h>
#include <havrel/QexAsyncXZUQRequest.h>
#include <havrel/QexAsyncXZUQStreamer.h>

namespace {

using xZUQRequest::Args;

const QexAsyncXZUQEnv& Env() {
    return QexAsyncXZUQEnv::s();
}

bool IsMultiNoType(const Args& a) {
    return a.Mode == xZUQRequest::MultiRequests && a.Type == xZUQRequest::NoType;
}

std::int32_t Ceiling(std::int64_t a, std::int64_t b) {
    return static_cast<std::int32_t>((a + b - 1) / b);
}

// Gives a template that keeps the selects, clauses and list number, so every piece cut from one
// source asks the same question.
Args WithoutIdentifiers(const Args& a) {
    Args copy = a;
    copy.ModifyObjectIdsList().Ids = QexUloArray<QexUuid>();
    return copy;
}

Args RequestInstruction(xZUQRequest::EType type, xZUQRequest::ESearchMode mode) {
    Args a;
    a.Mode = xZUQRequest::MultiRequests;
    a.Type = type;
    a.SearchMode = mode;
    return a;
}

// An empty list answers false, so MixedParts falls back to the ordinary limit.
bool AllPaths(const std::vector<Args*>& sources) {
    for (const Args* a : sources)
        if (a->Type != xZUQRequest::Path)
            return false;
    return !sources.empty();
}

} // namespace

// Keeps references to the instruction and the seen map, so both must outlive the splitter, and
// both are changed in place.
QexAsyncXZUQRequestSplitter::QexAsyncXZUQRequestSplitter(Args& ioInstruction, Seen& ioSeen,
                                                         int iDuplicateMode,
                                                         QexIPLMProviderConnection* iConnection)
    : _instruction(ioInstruction), _seen(ioSeen), _duplicateMode(iDuplicateMode), _connection(iConnection) {}

std::int32_t QexAsyncXZUQRequestSplitter::Limit(const Args& iInstruction) {
    return iInstruction.Type == xZUQRequest::Path ? Env()._XZUQ_Oids_Per_Inst_Path
                                                  : Env()._XZUQ_Oids_Per_Inst;
}

// Looks only inside untyped containers; a typed multi-request is judged by its own mode and so
// does not count as a search.
bool QexAsyncXZUQRequestSplitter::ContainsSearch(const Args& iInstruction) {
    if (iInstruction.Mode == xZUQRequest::Search)
        return true;
    if (!IsMultiNoType(iInstruction))
        return false;
    for (int i = 1; i <= iInstruction.MultiRequests.Size(); ++i)
        if (ContainsSearch(iInstruction.MultiRequests[i]))
            return true;
    return false;
}

// True once the identifiers fill a complete request: with a limit of 500 and 4 instructions per
// request, from 2000 on. The limit is widened before multiplying so that large settings do not
// overflow 32 bits.
bool QexAsyncXZUQRequestSplitter::IsEnough(const Args& a) const {
    return static_cast<std::int64_t>(a.OidsCount()) >=
           static_cast<std::int64_t>(Limit(a)) * Env()._XZUQ_Insts_Per_Request;
}

bool QexAsyncXZUQRequestSplitter::IsEnoughElements() const {
    if (Env()._XZUQ_MaxHttpThreadsMaxRequests)
        return false;
    const Args& I = _instruction;
    if (!IsMultiNoType(I))
        return IsEnough(I);
    if (I.MultiRequests.Size() == 0)
        return false;
    std::int64_t total = 0;
    for (int i = 1; i <= I.MultiRequests.Size(); ++i) {
        if (IsEnough(I.MultiRequests[i]))
            return true;
        total += I.MultiRequests[i].OidsCount();
    }
    // No member fills a request alone at this point, so the sum matters only when different types
    // may share a request.
    return Env()._XZUQ_MixTypes &&
           total >= static_cast<std::int64_t>(Limit(I)) * Env()._XZUQ_Insts_Per_Request;
}

void QexAsyncXZUQRequestSplitter::Make(const Args& iInstruction, std::int32_t iAnswerFormat,
                                       std::vector<QexAsyncHttpRequest*>& oRequests) {
    QexAsyncXZUQRequest::Params params;
    params.instruction = iInstruction;
    params.connection = _connection;
    params.answerFormat = iAnswerFormat;
    oRequests.push_back(new QexAsyncXZUQRequest(std::move(params), true, QexAsyncAnswer_TCL, 0));
}

// The rest is written back in order, so repeated calls walk the list from front to back, and a
// count beyond the end takes everything. Identifiers are appended to the copy, which must start
// empty if it is to hold exactly this cut. Duplicate mode 2 records them under the source's list
// number, not the copy's.
void QexAsyncXZUQRequestSplitter::Take(Args& ioSource, int iCount, Args& ioCopy) {
    QexUloArray<QexUuid>& from = ioSource.ModifyObjectIdsList().Ids;
    QexUloArray<QexUuid> taken, kept;
    for (int i = 1; i <= from.Size(); ++i) {
        if (i <= iCount) {
            taken.Append(from[i]);
            if (_duplicateMode == 2)
                _seen.FindOrInsert(static_cast<std::uint32_t>(ioSource.GetObjectIdsList().ListId))
                    .Insert(from[i]);
        } else {
            kept.Append(from[i]);
        }
    }
    ioCopy.ModifyObjectIdsList().Ids.Append(taken);
    from = kept;
}

// Cuts one request's worth from the front: with 2300 identifiers, a limit of 500 and 4
// instructions per request, four parts of 500 leave and 300 stay. Parts are filled to the limit
// instead of being evened out as in FinalParts.
HRESULT QexAsyncXZUQRequestSplitter::LivePart(Args& ioSource, std::vector<QexAsyncHttpRequest*>& oRequests) {
    const std::int32_t limit = Limit(ioSource);
    const Args empty = WithoutIdentifiers(ioSource);
    Args request = RequestInstruction(xZUQRequest::NoType, ioSource.SearchMode);
    for (std::int32_t j = 0; j < Env()._XZUQ_Insts_Per_Request && ioSource.GetObjectIdsList().Size() > 0;
         ++j) {
        Args part = empty;
        Take(ioSource, limit, part);
        request.MultiRequests.Append(part);
    }
    Make(request, 2, oRequests);
    return S_OK;
}

HRESULT QexAsyncXZUQRequestSplitter::LiveParts(Args& ioMulti, std::vector<QexAsyncHttpRequest*>& oRequests) {
    HRESULT hr = S_OK;
    for (int i = 1; i <= ioMulti.MultiRequests.Size(); ++i) {
        Args& X = ioMulti.MultiRequests.GetW(i);
        // Each LivePart shortens X, so the loop ends as soon as the remainder no longer fills a
        // request.
        while (SUCCEEDED(hr) && !Env()._XZUQ_MaxHttpThreadsMaxRequests && X.GetObjectIdsList().Size() > 0 &&
               IsEnough(X))
            hr = LivePart(X, oRequests);
    }
    return hr;
}

HRESULT QexAsyncXZUQRequestSplitter::FinalParts(Args& ioSource,
                                                std::vector<QexAsyncHttpRequest*>& oRequests) {
    const std::int32_t count = ioSource.GetObjectIdsList().Size();
    if (count == 0)
        return S_OK;
    // Path queries of exactly this shape, with one role, option 3 and no where clause, are
    // rewritten below as a where clause and use their own chunk size in place of the path limit.
    const bool lastPidAndRole = HavrelToolboxEnv::s().PLMX_LASTPIDAndRole &&
                                ioSource.Type == xZUQRequest::Path && ioSource.PathRoles.Size() == 1 &&
                                ioSource.PathOption == 3 && ioSource.WhereClause.IsEmpty();
    const std::int32_t limit = lastPidAndRole ? Env()._LastPIDAndRoleChunkSize : Limit(ioSource);
    // The role is pasted into quoted where text further down, so a rejected role fails the cut
    // here, before any identifier leaves the source.
    if (lastPidAndRole && !QEX_CHECK(QexAsyncXZUQStreamer::IsSafeRole(ioSource.PathRoles[1].str())))
        return E_FAIL;
    const std::int32_t chunks = Ceiling(count, limit);
    // Sizes differ by at most one: 1001 identifiers with a limit of 500 make chunks of 334, 334
    // and 333 rather than two full ones and a stray single.
    auto chunkSize = [&](std::int32_t j) { return count / chunks + (j < count % chunks ? 1 : 0); };
    std::int32_t requests = Ceiling(chunks, Env()._XZUQ_Insts_Per_Request);
    // The cap lowers the number of requests, not of chunks, so a request may then hold more than
    // _XZUQ_Insts_Per_Request instructions.
    if (Env()._XZUQ_MaxHttpThreadsMaxRequests && Env()._IVD_HttpMax >= 1 && Env()._IVD_HttpMax < requests)
        requests = Env()._IVD_HttpMax;
    const Args empty = WithoutIdentifiers(ioSource);
    std::int32_t used = 0;
    for (std::int32_t r = 0; r < requests; ++r) {
        Args request = RequestInstruction(ioSource.Type, ioSource.SearchMode);
        const std::int32_t held = chunks / requests + (r < chunks % requests ? 1 : 0);
        for (std::int32_t k = 0; k < held; ++k) {
            Args part = empty;
            // Chunks are dealt round-robin so that the larger ones at the front spread over the
            // requests: with 5 chunks and 2 requests the first gets 0, 2 and 4, the second 1 and
            // 3. Together with held this visits every index once, which the final check on used
            // relies on.
            const std::int32_t size = chunkSize(r + k * requests);
            if (lastPidAndRole) {
                // The identifiers go to a throwaway holder because they travel in the where text
                // as id|role pairs. The part's own list stays empty, and its roles are cleared
                // below since each pair already names the role.
                Args holder;
                Take(ioSource, size, holder);
                const std::string role = ioSource.PathRoles[1].str();
                std::string where = "(attribute[LastPIDAndRole] matchlist '";
                const QexUloArray<QexUuid>& ids = holder.GetObjectIdsList().Ids;
                for (int i = 1; i <= ids.Size(); ++i) {
                    const QexUnicodeString id = QexAsyncXZUQStreamer::GetIdText(ids[i]);
                    if (!QEX_CHECK(id.GetLengthInByte() == 32))
                        return E_UNEXPECTED;
                    where += (i > 1 ? "," : "") + id.str() + "|" + role;
                }
                part.WhereClause = where + "''')";
                part.PathRoles = QexUloArray<QexString>();
                used += ids.Size();
            } else {
                const int before = ioSource.GetObjectIdsList().Size();
                Take(ioSource, size, part);
                used += before - ioSource.GetObjectIdsList().Size();
            }
            request.MultiRequests.Append(part);
        }
        // Only the first request keeps the source's answer format; the others use 2.
        Make(request, r == 0 && ioSource.AnswerFormat != 2 ? ioSource.AnswerFormat : 2, oRequests);
    }
    if (!QEX_CHECK(used == count && ioSource.GetObjectIdsList().Size() == 0))
        return E_FAIL;
    return S_OK;
}

// Spreads what is left of several sources over requests that may mix types. Sources are first
// resized to pieces within the limit, then the pieces are balanced by identifier count. The path
// limit applies only if every source is a path.
HRESULT QexAsyncXZUQRequestSplitter::MixedParts(const std::vector<Args*>& iSources,
                                                xZUQRequest::ESearchMode iMode,
                                                std::vector<QexAsyncHttpRequest*>& oRequests) {
    const std::int32_t limit =
        AllPaths(iSources) ? Env()._XZUQ_Oids_Per_Inst_Path : Env()._XZUQ_Oids_Per_Inst;
    xZUQRequest::Multi resized;
    std::int64_t total = 0;
    for (Args* X : iSources) {
        if (!QEX_CHECK(X))
            return E_FAIL;
        const std::int32_t count = X->GetObjectIdsList().Size();
        total += count;
        const std::int32_t pieces = Ceiling(count, limit);
        if (pieces <= 1) {
            resized.Append(*X);
        } else {
            // LiveParts runs first and takes full requests out of each source, so a source is
            // expected to need no more pieces than one request holds. The HTTP thread setting
            // turns that step off and therefore lifts the check.
            if (!QEX_CHECK(pieces <= Env()._XZUQ_Insts_Per_Request || Env()._XZUQ_MaxHttpThreadsMaxRequests))
                return E_FAIL;
            const Args empty = WithoutIdentifiers(*X);
            Args rest = *X;
            // Pieces are cut from the copy in rest: 1100 identifiers with a limit of 500 give 367,
            // 367 and 366. The real source is emptied once its pieces are stored.
            for (std::int32_t c = 0; c < pieces; ++c) {
                Args piece = empty;
                Take(rest, count / pieces + (c < count % pieces ? 1 : 0), piece);
                resized.Append(piece);
            }
        }
        X->ModifyObjectIdsList().Ids = QexUloArray<QexUuid>();
    }
    std::int32_t requests = Ceiling(total, static_cast<std::int64_t>(limit) * Env()._XZUQ_Insts_Per_Request);
    const std::int32_t n = resized.Size();
    const std::int64_t most = Env()._XZUQ_Max_Insts_Per_Request;
    // Raises the count when many small pieces would crowd a request: 50 pieces over 2 requests
    // make 25 each, so a maximum of 20 leads to 3 requests. Testing for at least 1 avoids a
    // division by zero. The HTTP cap comes afterwards and therefore wins.
    if (requests >= 1 && Ceiling(n, requests) > most)
        requests = Ceiling(n, most);
    if (Env()._XZUQ_MaxHttpThreadsMaxRequests && Env()._IVD_HttpMax >= 1 && Env()._IVD_HttpMax < requests)
        requests = Env()._IVD_HttpMax;
    if (requests < 2) {
        Args request = RequestInstruction(xZUQRequest::NoType, iMode);
        request.MultiRequests = resized;
        Make(request, 2, oRequests);
        return S_OK;
    }
    // The heaviest pieces come first and seed one request each; the others are added from the
    // light end. With pieces of 10, 7, 4 and 2 and two requests, 2 joins 7, then 4 joins that 9,
    // giving 10 and 13.
    resized.SortByOidsCount();
    xZUQRequest::Multi list;
    for (int i = 1; i <= requests && i <= n; ++i) {
        Args request = RequestInstruction(xZUQRequest::NoType, iMode);
        request.MultiRequests.Append(resized[i]);
        list.Append(request);
    }
    // The lightest of the rest goes, one by one, to the lightest request.
    for (int i = n; i > requests; --i) {
        list.GetW(list.Size()).MultiRequests.Append(resized[i]);
        // Sorting again keeps the lightest request at the end, where the next piece goes; after
        // the last piece the order no longer matters.
        if (i - 1 > requests)
            list.SortByOidsCount();
    }
    for (int i = 1; i <= list.Size(); ++i)
        Make(list[i], 2, oRequests);
    return S_OK;
}

// Calls before the final one leave what does not fill a request in the instruction for the next
// call. The final call takes out full requests first, then goes by what remains: a single source
// keeps its type and answer format through FinalParts, while several share requests through
// MixedParts.
HRESULT QexAsyncXZUQRequestSplitter::GetSubRequests(std::vector<QexAsyncHttpRequest*>& oRequests,
                                                    bool iFinal) {
    // A search is never cut: it goes whole, once, when the request is complete. Copying it on every call
    // while elements still arrive would send it again after each one.
    if (ContainsSearch(_instruction)) {
        if (iFinal)
            Make(_instruction, 2, oRequests);
        return S_OK;
    }
    HRESULT hr = S_OK;
    auto holding = [](Args& multi) {
        std::vector<Args*> found;
        for (int i = 1; i <= multi.MultiRequests.Size(); ++i)
            if (multi.MultiRequests[i].GetObjectIdsList().Size() > 0)
                found.push_back(&multi.MultiRequests.GetW(i));
        return found;
    };
    Args* I = &_instruction;
    if (!iFinal) {
        if (IsMultiNoType(*I)) {
            hr = LiveParts(*I, oRequests);
            if (SUCCEEDED(hr) && IsEnoughElements())
                hr = MixedParts(holding(*I), I->SearchMode, oRequests);
        } else {
            while (SUCCEEDED(hr) && I->GetObjectIdsList().Size() > 0 && IsEnoughElements())
                hr = LivePart(*I, oRequests);
        }
        return hr;
    }
    if (IsMultiNoType(*I) && I->MultiRequests.Size() > 1) {
        hr = LiveParts(*I, oRequests);
        if (FAILED(hr))
            return hr;
        const std::vector<Args*> left = holding(*I);
        if (left.size() == 1)
            return FinalParts(*left[0], oRequests);
        if (left.size() > 1)
            return MixedParts(left, I->SearchMode, oRequests);
        return hr;
    }
    // A container with a single member is replaced by that member, so FinalParts works on the list
    // that really holds the identifiers.
    if (IsMultiNoType(*I) && I->MultiRequests.Size() == 1)
        I = &I->MultiRequests.GetW(1);
    if (I->GetObjectIdsList().Size() > 0)
        hr = FinalParts(*I, oRequests);
    return hr;
}
