#pragma once
// The entry through which callers run server requests: requests (or a ready-made instruction) and a
// callback in, the request run as tasks of the asynchronous engine, waiting or not (last argument:
// false = run and wait, true = start and return). Stateless.
//
// Tasks already started are not cancelled when a later step fails; a caller may release its request
// and callback as soon as a call returns, since the services hold what the tasks need.
#include <havrel/HavrelApi.h>
#include <havrel/QexFCSUrlDefinition.h>
#include <havrel/QexIXZUQCallBack.h>
#include <havrel/QexVVSUrlLinkDefinition.h>
#include <havrel/QexXZUQRequestBase.h>
#include <havrel/QexXZUQRequestJSProcedure.h>
#include <havrel/QexXZUQRequestListPolicy.h>
#include <havrel/QexXZUQRequestQueryBus.h>
#include <havrel/QexXZUQRequestQueryConn.h>
#include <havrel/xZUQRequestArgs.h>
#include <havrel/xZUQRequestStoreInfos.h>
#include <qex/QexHResult.h>
#include <qex/QexPLMRepositoryRecords.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexUloList.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexVVSTransaction.h>
#include <qex/QexVVSUrl.h>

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

    // -- Vault links and file-server URLs (waited for)
    // Links the files into their store in one request. Every definition names the same store and
    // location (otherwise, or for none, E_INVALIDARG after a failed check, nothing sent). Without a
    // receipt in the answer the link fails and the transaction is left alone; with one, the
    // transaction's "store_number", "store_1_name" and "store_1_receipt" are set.
    HRESULT MassiveLink(const QexUloArray<QexVVSUrlLinkDefinition>& iDefinitions,
                        QexVVSTransaction* iTransaction);
    // One file-server URL per definition, in order. A definition that gives none is skipped with a
    // failed check naming its position, and the call then fails (the first such failure), so that a
    // shorter output is never taken for a complete one; S_OK for an empty array.
    HRESULT CreateFCSUrls(const QexUloArray<QexFCSUrlDefinition>& iDefinitions,
                          QexUloArray<QexVVSUrl>& oUrls);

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
    // File information of the definitions at the positions (an any-value list of 1-based integers);
    // E_FAIL unless each gave one.
    HRESULT ExtractFileInfos(const QexUloArray<QexVVSUrlLinkDefinition>& iDefinitions,
                             const QexUloAny& iPositions, QexUloArray<xZUQRequest::FileInfo>& oFileInfos);
    // "store_<index>_name" and "store_<index>_receipt" of the transaction, when one is given.
    HRESULT SetVVSTransactionParameters(QexVVSTransaction* iTransaction, int iStoreIndex,
                                        const QexUnicodeString& iStoreName, const QexUnicodeString& iReceipt);

    HRESULT _ExecuteQueries(const xZUQRequest::Args& iArgs, QexIAsyncTaskCompletionCallBackBase* iCallback,
                            const QexUnicodeString& iTag, bool iAsync);
    HRESULT _ExecuteQueries(const QexUloList<QexXZUQRequestBase>& iRequests,
                            QexIAsyncTaskCompletionCallBackBase* iCallback, bool iAsync);
    HRESULT _executeWithLayer(const xZUQRequest::Args& iArgs, QexIAsyncTaskCompletionCallBackBase* iCallback,
                              const QexUnicodeString& iTag, bool iAsync);
};
