/*
 * Turns a list of caller requests into one instruction with its query tag, and divides an
 * instruction by who can run it. Convert passes each request to QexXZUQArgsBuilder::Convert, keeps
 * a single result as it is and wraps several under MultiRequests. SplitXZUQArgs walks such a
 * wrapper down to its leaves and sorts each by _IsRequestTypeSupportedByTaskBuilder.
 */
#include "QexPLMSyncAsyncRequestServicesInfra.h"

#include <set>

#include <qex/QexCheck.h>

#include "QexXZUQArgsBuilder.h"

namespace {

// Indexed by the request type's number, so the order must follow that enumeration; a type added in
// the middle without its tag would shift the names after it.
const char* const kTags[] = {"QueryBus",    "QueryConn", "QueryPath",       "CheckoutTicket", "ListPolicy",
                             "MassiveLink", "FlatTable", "init_repo",       "checkout",       "checkin",
                             "commit",      "branch",    "query_contentid", "LoadSession"};

} // namespace

QexPLMSyncAsyncRequestServicesInfra::~QexPLMSyncAsyncRequestServicesInfra() = default;

HRESULT QexPLMSyncAsyncRequestServicesInfra::Convert(const QexUloList<QexXZUQRequestBase>& iRequests,
                                                     xZUQRequest::Args& oArgs, QexUnicodeString& oTag) {
    if (!QEX_CHECK(!iRequests.IsEmpty()))
        return E_INVALIDARG;
    xZUQRequest::Multi all;
    for (int i = 1; i <= iRequests.Size(); ++i) {
        const QexXZUQRequestBase* request = iRequests[i];
        if (!QEX_CHECK(request))
            return E_INVALIDARG;
        xZUQRequest::Args one;
        // The first failure ends the conversion before oArgs or oTag is written.
        if (const HRESULT hr = QexXZUQArgsBuilder::Convert(*request, one); FAILED(hr))
            return hr;
        all.Append(one);
    }
    if (all.Size() == 1) {
        oArgs = all[1];
    } else {
        // Assigning a fresh object drops whatever the caller's oArgs held, so that only the new
        // entries are in the wrapper.
        oArgs = xZUQRequest::Args();
        oArgs.Mode = xZUQRequest::MultiRequests;
        oArgs.Type = xZUQRequest::NoType;
        oArgs.SearchMode = xZUQRequest::QueryOnServer;
        for (int i = 1; i <= all.Size(); ++i)
            oArgs.MultiRequests.Append(all[i]);
    }
    return _GetQueryTagForRequests(iRequests, oTag);
}

HRESULT
QexPLMSyncAsyncRequestServicesInfra::_GetQueryTagForRequests(const QexUloList<QexXZUQRequestBase>& iRequests,
                                                             QexUnicodeString& oTag) {
    if (!QEX_CHECK(!iRequests.IsEmpty() && iRequests[1]))
        return E_INVALIDARG;
    if (iRequests.Size() > 1) {
        oTag = "MultiRequest";
        return S_OK;
    }
    const int type = iRequests[1]->GetType();
    // The 14 tags cover types 0 to 13: type 7 gives "init_repo", type 14 or a negative one
    // "GenericRequest".
    oTag = type >= 0 && type < static_cast<int>(std::size(kTags)) ? kTags[type] : "GenericRequest";
    return S_OK;
}

bool QexPLMSyncAsyncRequestServicesInfra::_IsRequestTypeSupportedByTaskBuilder(xZUQRequest::EType iType) {
    using namespace xZUQRequest;
    // Types not listed count as supported, so a new type that needs a request of its own has to be
    // added here.
    static const std::set<EType> unsupported = {
        EType::Ticket,    EType::MassiveLink,     EType::ListPolicy,  EType::FlatTable,
        EType::init_repo, EType::checkout,        EType::checkin,     EType::commit,
        EType::branch,    EType::query_contentid, EType::LoadSession, EType::JSProcedure};
    return !unsupported.count(iType);
}

HRESULT QexPLMSyncAsyncRequestServicesInfra::SplitXZUQArgs(const xZUQRequest::Args& iArgs,
                                                           xZUQRequest::Args& oSupported,
                                                           xZUQRequest::Multi& oUnsupported) {
    oSupported.Mode = xZUQRequest::MultiRequests;
    _split(iArgs, oSupported, oUnsupported);
    return S_OK;
}

void QexPLMSyncAsyncRequestServicesInfra::_split(const xZUQRequest::Args& iArgs,
                                                 xZUQRequest::Args& oSupported,
                                                 xZUQRequest::Multi& oUnsupported) {
    // A wrapper is never output itself. Bus, followed by a nested wrapper of checkout and Path,
    // gives Bus and Path in oSupported and checkout in oUnsupported.
    if (iArgs.Type == xZUQRequest::NoType && iArgs.Mode == xZUQRequest::MultiRequests) {
        for (int i = 1; i <= iArgs.MultiRequests.Size(); ++i)
            _split(iArgs.MultiRequests[i], oSupported, oUnsupported);
        return;
    }
    if (_IsRequestTypeSupportedByTaskBuilder(iArgs.Type))
        oSupported.MultiRequests.Append(iArgs);
    else
        oUnsupported.Append(iArgs);
}
