#pragma once
// The static entry to the adapter component's services. The component, created by class name
// "QexPLMAdapter" through the component runtime, is made once per process by the first getter that
// is allowed to create it (two first callers on two threads still make one), and released at process
// exit by an exit callback that first tells the component, then disconnects the instances of the main
// repositories left connected.
//
// Every getter asks the runtime's access gate first: a refusal gives E_FAIL (an empty smart pointer
// after a failed check). An out-pointer getter refuses a null output or one that already holds a
// pointer (E_INVALIDARG), except GetMetaDataService, which overwrites its output (a pointer held there
// is not released: pass a null one). On success the output holds one reference for the caller.
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMQueryFilterEnum.h>
#include <qex/QexHResult.h>
#include <qex/QexUloSR.h>

class QexUnicodeString;
class QexPLMRepositoryName;
class QexIPLMAsyncInterfaces;
class QexIPLMAsyncTasksServices;
class QexIPLMCompAutoNamingService;
class QexIPLMCompChangeControlService;
class QexIPLMCompConnectionService;
class QexIPLMCompEventMonitorServices;
class QexIPLMCompExpandService;
class QexIPLMCompHistoryServices;
class QexIPLMCompIterationService;
class QexIPLMCompJSProcedureCallService;
class QexIPLMCompMetaDataService;
class QexIPLMCompNonLinearVersioningServiceRead;
class QexIPLMCompNonLinearVersioningServiceWrite;
class QexIPLMCompNonLinearVersioningServiceWriteRestricted;
class QexIPLMErrorStack;
class QexIPLMCompMaturityService;
class QexIPLMCompProviderFeatureService;
class QexIPLMCompProcedureCallService;
class QexIPLMCompStatementService;
class QexIPLMCompTransactionService;
class QexIPLMCompVersioningService;
class QexIPLMCompStatement;
class QexIPLMQueryFilter;
struct GUID;

class HAVREL_API QexPLMComponentServices {
public:
    QexPLMComponentServices() = delete;

    static HRESULT GetAsyncServices(QexIPLMAsyncInterfaces*& oService);
    static QexUloSR<QexIPLMAsyncInterfaces> GetAsyncServices();
    static HRESULT GetAsyncTasksServices(QexIPLMAsyncTasksServices*& oService);
    static QexUloSR<QexIPLMAsyncTasksServices> GetAsyncTasksServices();
    static HRESULT GetAutoNamingService(QexIPLMCompAutoNamingService** oService);
    static QexUloSR<QexIPLMCompAutoNamingService> GetAutoNamingService();
    static HRESULT GetChangeControlService(QexIPLMCompChangeControlService** oService);
    static QexUloSR<QexIPLMCompChangeControlService> GetChangeControlService();
    static HRESULT GetConnectionService(QexIPLMCompConnectionService** oService);
    static QexUloSR<QexIPLMCompConnectionService> GetConnectionService();
    static HRESULT GetEventMonitorServices(QexIPLMCompEventMonitorServices*& oService);
    static QexUloSR<QexIPLMCompEventMonitorServices> GetEventMonitorServices();
    static HRESULT GetExpandService(QexIPLMCompExpandService** oService);
    static QexUloSR<QexIPLMCompExpandService> GetExpandService();
    static HRESULT GetHistoryServices(QexIPLMCompHistoryServices*& oService);
    static QexUloSR<QexIPLMCompHistoryServices> GetHistoryServices();
    static HRESULT GetIterationService(QexIPLMCompIterationService** oService);
    static QexUloSR<QexIPLMCompIterationService> GetIterationService();
    static HRESULT GetJSProcedureCallService(QexIPLMCompJSProcedureCallService** oService);
    static QexUloSR<QexIPLMCompJSProcedureCallService> GetJSProcedureCallService();
    // The cached service with one more reference; E_FAIL when it cannot be had.
    static HRESULT GetMetaDataService(QexIPLMCompMetaDataService** oService);
    static QexUloSR<QexIPLMCompMetaDataService> GetMetaDataService();
    static HRESULT GetNonLinearVersioningServiceRead(QexIPLMCompNonLinearVersioningServiceRead*& oService);
    static QexUloSR<QexIPLMCompNonLinearVersioningServiceRead> GetNonLinearVersioningServiceRead();
    static HRESULT GetNonLinearVersioningServiceWrite(QexIPLMCompNonLinearVersioningServiceWrite*& oService);
    static QexUloSR<QexIPLMCompNonLinearVersioningServiceWrite> GetNonLinearVersioningServiceWrite();
    static HRESULT GetNonLinearVersioningServiceWriteRestricted(
        QexIPLMCompNonLinearVersioningServiceWriteRestricted*& oService);
    static QexUloSR<QexIPLMCompNonLinearVersioningServiceWriteRestricted>
    GetNonLinearVersioningServiceWriteRestricted();
    static HRESULT GetPLMErrorStack(QexIPLMErrorStack** oService);
    static QexUloSR<QexIPLMErrorStack> GetPLMErrorStack();
    static HRESULT GetPLMMaturityService(QexIPLMCompMaturityService** oService);
    static QexUloSR<QexIPLMCompMaturityService> GetPLMMaturityService();
    static HRESULT GetPLMProviderFeatureService(QexIPLMCompProviderFeatureService** oService);
    static QexUloSR<QexIPLMCompProviderFeatureService> GetPLMProviderFeatureService();
    static HRESULT GetProcedureCallService(QexIPLMCompProcedureCallService** oService);
    static QexUloSR<QexIPLMCompProcedureCallService> GetProcedureCallService();
    static HRESULT GetStatementService(QexIPLMCompStatementService** oService);
    static QexUloSR<QexIPLMCompStatementService> GetStatementService();
    static HRESULT GetTransactionService(QexIPLMCompTransactionService** oService);
    static QexUloSR<QexIPLMCompTransactionService> GetTransactionService();
    static HRESULT GetVersioningService(QexIPLMCompVersioningService** oService);
    static QexUloSR<QexIPLMCompVersioningService> GetVersioningService();

    // The cached metadata service, borrowed (no reference added); retrieved first when the cache is
    // empty. Null when it cannot be had ("Can't retrieve MetaDataservice" on standard output).
    static QexIPLMCompMetaDataService* RetrieveMetaDataService();

    // A new statement with one reference, or null (after a failed check). The null repository name asks
    // for no repository.
    static QexIPLMCompStatement* CreateStatement(const QexUnicodeString& iName,
                                                 const QexPLMRepositoryName& iRepository);
    // A query filter of the mode, made by a throw-away statement. oFilter must be null on entry.
    static HRESULT CreateQueryDesc(QexPLMQueryFilterEnum::QueryMode iMode, QexIPLMQueryFilter*& oFilter);
    static QexUloSR<QexIPLMQueryFilter> CreateQueryDesc(QexPLMQueryFilterEnum::QueryMode iMode);
    // A query filter with the statement that will launch it; both outputs must be null on entry. Once
    // the statement is made it stays in oStatement (the caller releases it), even when the filter fails.
    static HRESULT CreateQueryDescAndQueryLauncher(const QexUnicodeString& iName,
                                                   QexPLMQueryFilterEnum::QueryMode iMode,
                                                   QexIPLMQueryFilter*& oFilter,
                                                   QexIPLMCompStatement*& oStatement,
                                                   const QexPLMRepositoryName& iRepository);
    // A query filter for a pushed expand (modes 1 and 6 only) with the expand service.
    static HRESULT CreateQueryDescAndQueryLauncherModePush(QexPLMQueryFilterEnum::QueryMode iMode,
                                                           QexIPLMQueryFilter*& oFilter,
                                                           QexIPLMCompExpandService*& oExpand);

private:
    friend class QexPLMPrivateComponentServices;
    friend class QexPLMConnectionToolsPrivate;
    friend class QexPLMPrivateCertifServices;

    // With create flag 0 and no component yet: S_OK, output null, nothing created.
    static HRESULT GetConnectionService(unsigned char iCreate, QexIPLMCompConnectionService** oService);
    // The common body of the getters (create flag 1 for the public ones).
    static HRESULT _GetService(unsigned char iCreate, const GUID& iid, void** oService);
    // The cache as it is, never creating anything.
    static QexIPLMCompMetaDataService* _AccessMetaDataService();
    // The exit callback; the codes 0xCAFEFADE, 17 and 18 leave everything as it is.
    static int _OnExit(int iExitCode);
};
