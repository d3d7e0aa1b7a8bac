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

private:
    HRESULT _ExecuteQueries(const xZUQRequest::Args& iArgs, QexIAsyncTaskCompletionCallBackBase* iCallback,
                            const QexUnicodeString& iTag, bool iAsync);
    HRESULT _ExecuteQueries(const QexUloList<QexXZUQRequestBase>& iRequests,
                            QexIAsyncTaskCompletionCallBackBase* iCallback, bool iAsync);
    HRESULT _executeWithLayer(const xZUQRequest::Args& iArgs, QexIAsyncTaskCompletionCallBackBase* iCallback,
                              const QexUnicodeString& iTag, bool iAsync);
};
