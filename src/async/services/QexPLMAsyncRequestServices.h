#pragma once
// The entry through which callers run server requests: requests (or a ready-made instruction) and a
// callback in, the request run as tasks of the asynchronous engine, waiting or not (last argument:
// false = run and wait, true = start and return). Stateless.
//
// Tasks already started are not cancelled when a later step fails; a caller may release its request
// and callback as soon as a call returns, since the services hold what the tasks need.
#include <havrel/HavrelApi.h>
#include <havrel/QexIXZUQCallBack.h>
#include <havrel/QexXZUQRequestBase.h>
#include <havrel/QexXZUQRequestJSProcedure.h>
#include <havrel/QexXZUQRequestListPolicy.h>
#include <havrel/QexXZUQRequestQueryBus.h>
#include <havrel/QexXZUQRequestQueryConn.h>
#include <havrel/xZUQRequestArgs.h>
#include <qex/QexHResult.h>
#include <qex/QexPLMRepositoryRecords.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexUloList.h>
#include <qex/QexUnicodeString.h>

class QexIAsyncTaskCompletionCallBackBase;

class HAVREL_API QexPLMAsyncRequestServices {
public:
    QexPLMAsyncRequestServices() = default;
    QexPLMAsyncRequestServices(const QexPLMAsyncRequestServices&) = default;
    virtual ~QexPLMAsyncRequestServices();

    HRESULT ExecuteXZUQQueries(QexXZUQRequestBase* iRequest, QexIXZUQCallBack& iCallback, bool iAsync);
    // A null callback is refused with E_UNEXPECTED.
    HRESULT ExecuteXZUQQueries(QexXZUQRequestBase* iRequest, QexIXZUQCallBack* iCallback, bool iAsync);
    HRESULT ExecuteXZUQQueries(const QexUloList<QexXZUQRequestBase>& iRequests, QexIXZUQCallBack& iCallback,
                               bool iAsync);
    HRESULT ExecuteXZUQQueries(const QexUloList<QexXZUQRequestBase>& iRequests, QexIXZUQCallBack* iCallback,
                               bool iAsync);
    HRESULT ExecuteXZUQQueries(const xZUQRequest::Args& iArgs, QexIXZUQCallBack& iCallback,
                               const QexUnicodeString& iTag, bool iAsync);

    // Runs the procedure and waits; its JSON answer is stored into the request.
    HRESULT ExecuteJSProcedure(QexXZUQRequestJSProcedure& ioRequest);

    // Repository operations, all waited for; each answers the callback's status when the execution
    // succeeded. The single forms fail with E_UNEXPECTED unless exactly one record came back.
    HRESULT RepositoryInit(const QexUnicodeString& iRepository, const QexUnicodeString& iContentType,
                           const QexUnicodeString& iBranch, RepositoryBranchDef& oBranch);
    HRESULT RepositoryBranch(const RepositoryBranchDef& iSource, const QexUnicodeString& iBranchName,
                             const QexUnicodeString& iIntent, RepositoryBranchDef& oBranch);
    HRESULT RepositoryCheckin(const QexUloArray<RepositoryCheckinInput>& iInputs,
                              QexUloArray<RepositoryBranchDef>& oBranches);
    HRESULT RepositoryCheckin(const RepositoryCheckinInput& iInput, RepositoryBranchDef& oBranch);
    HRESULT RepositoryCheckout(const QexUloArray<RepositoryBranchDef>& iBranches,
                               QexUloArray<RepositoryCheckoutResult>& oResults);
    HRESULT RepositoryCheckout(const RepositoryBranchDef& iBranch, RepositoryCheckoutResult& oResult);
    HRESULT RepositoryCommit(const QexUloArray<RepositoryBranchDef>& iIterations,
                             QexUloArray<RepositoryBranchDef>& oCommits);
    HRESULT RepositoryCommit(const RepositoryBranchDef& iIteration, RepositoryBranchDef& oCommit);
    HRESULT RepositoryGetContentid(const QexUloArray<QexUuid>& iIds, QexUloArray<RepositoryItemDef>& oItems);

    // Session loading: the branches of the named session, read from the session service's JSON answer;
    // waited for. The callback's status when the execution succeeded (E_FAIL for a failed read, an
    // answer that does not parse or that names another session).
    HRESULT RepositoryLoadSession(const QexUnicodeString& iSessionName,
                                  QexUloArray<RepositoryBranchDef>& oBranches);

    static HRESULT RequestListPolicyFactory(QexXZUQRequestListPolicy** oRequest,
                                            const QexUloArray<QexXZUQRequestSelector>& iSelectors);
    static HRESULT RequestQueryBusFactory(QexXZUQRequestQueryBus** oRequest,
                                          const QexUloArray<QexXZUQRequestSelector>& iSelectors,
                                          const QexUloArray<QexUuid>& iObjectIds,
                                          const QexUnicodeString& iWhere);
    static HRESULT RequestQueryConnFactory(QexXZUQRequestQueryConn** oRequest,
                                           const QexUloArray<QexXZUQRequestSelector>& iSelectors,
                                           const QexUloArray<QexUuid>& iObjectIds,
                                           const QexUnicodeString& iWhere);
    // A search by type: the type name read from the handle's descriptor, no identifier. The null handle
    // fails with E_UNEXPECTED, a name that cannot be read with the descriptor's code; nothing is created.
    static HRESULT RequestQueryBusFactory(QexXZUQRequestQueryBus** oRequest, const QexPLMTypeH& iType,
                                          const QexUloArray<QexXZUQRequestSelector>& iSelectors,
                                          const QexUnicodeString& iWhere);
    static HRESULT RequestQueryBusFactory(QexXZUQRequestQueryBus** oRequest, const QexPLMTypeH& iType,
                                          const QexUloArray<QexXZUQRequestSelector>& iSelectors,
                                          const QexUnicodeString& iWhere,
                                          const QexUloArray<QexUnicodeString>& iVaults);
    static HRESULT RequestQueryConnFactory(QexXZUQRequestQueryConn** oRequest, const QexPLMTypeH& iType,
                                           const QexUloArray<QexXZUQRequestSelector>& iSelectors,
                                           const QexUnicodeString& iWhere);
    static HRESULT RequestQueryConnFactory(QexXZUQRequestQueryConn** oRequest, const QexPLMTypeH& iType,
                                           const QexUloArray<QexXZUQRequestSelector>& iSelectors,
                                           const QexUnicodeString& iWhere,
                                           const QexUloArray<QexUnicodeString>& iVaults);

private:
    HRESULT _ExecuteQueries(const xZUQRequest::Args& iArgs, QexIAsyncTaskCompletionCallBackBase* iCallback,
                            const QexUnicodeString& iTag, bool iAsync);
    HRESULT _ExecuteQueries(const QexUloList<QexXZUQRequestBase>& iRequests,
                            QexIAsyncTaskCompletionCallBackBase* iCallback, bool iAsync);
    HRESULT _executeWithLayer(const xZUQRequest::Args& iArgs, QexIAsyncTaskCompletionCallBackBase* iCallback,
                              const QexUnicodeString& iTag, bool iAsync);
};
