#include <qex/QexPLMAdapter.h>

#include <string>

#include <havrel/QexIPLMAsyncInterfacesNotImpl.h>
#include <havrel/QexIPLMAsyncTasksServicesNotImpl.h>
#include <havrel/QexIPLMCompAutoNamingServiceNotImpl.h>
#include <havrel/QexIPLMCompCallbackMgrNotImpl.h>
#include <havrel/QexIPLMCompCallbackPublisher.h>
#include <havrel/QexIPLMCompChangeControlServiceNotImpl.h>
#include <havrel/QexIPLMCompConnectionServiceNotImpl.h>
#include <havrel/QexIPLMCompEventMonitorServicesNotImpl.h>
#include <havrel/QexIPLMCompExpandServiceNotImpl.h>
#include <havrel/QexIPLMCompGRDSessionNotImpl.h>
#include <havrel/QexIPLMCompHistoryServicesNotImpl.h>
#include <havrel/QexIPLMCompIterationServiceNotImpl.h>
#include <havrel/QexIPLMCompJSProcedureCallServiceNotImpl.h>
#include <havrel/QexIPLMCompMaturityServiceNotImpl.h>
#include <havrel/QexIPLMCompMetaDataServiceNotImpl.h>
#include <havrel/QexIPLMCompMetaDataServicePrivateNotImpl.h>
#include <havrel/QexIPLMCompNonLinearVersioningServiceReadNotImpl.h>
#include <havrel/QexIPLMCompNonLinearVersioningServiceWriteNotImpl.h>
#include <havrel/QexIPLMCompNonLinearVersioningServiceWriteRestrictedNotImpl.h>
#include <havrel/QexIPLMCompProcedureCallServiceNotImpl.h>
#include <havrel/QexIPLMCompProviderFeatureServiceNotImpl.h>
#include <havrel/QexIPLMCompStatementServiceNotImpl.h>
#include <havrel/QexIPLMCompTransactionServiceNotImpl.h>
#include <havrel/QexIPLMCompVersioningServiceNotImpl.h>
#include <havrel/QexIPLMErrorStackNotImpl.h>
#include <havrel/QexIPLMProviderMgrNotImpl.h>
#include <qex/QexInstantiateComponent.h>
#include <qex/QexPLMAdapterConnectionInstance.h>
#include <qex/QexPLMAdapterPart.h>
#include <qex/QexPLMAdapterProvider.h>
#include <qex/QexPLMAdapterStatement.h>
#include <qex/QexPLMAdapterTypeRegistry.h>
#include <qex/QexPLMAdapterWorld.h>
#include <qex/QexPLMTypeId.h>

namespace {

// Records the call; the answer injected for the operation, if any.
std::optional<HRESULT> Called(const char* operation, const std::string& argument = {}) {
    QexPLMAdapterWorld& world = QexPLMAdapterWorld::Get();
    // The argument is only part of the recorded text: LoadDomain for "X" is recorded as
    // "MetaDataService.LoadDomain(X)". An empty argument leaves the parentheses out.
    world.Record(argument.empty() ? std::string(operation) : std::string(operation) + "(" + argument + ")");
    // Looked up by the bare operation name, so an injected answer applies whatever the argument
    // is. The call has been recorded by then, so an injected failure shows in the trace too.
    return world.Injected(operation);
}

class ConnectionService : public QexPLMAdapterPart<QexIPLMCompConnectionServiceNotImpl> {
public:
    using QexPLMAdapterPart::QexPLMAdapterPart;

    // Appends to the caller's list without clearing it. An injected answer returns before the list
    // is touched, and a repository without instances gives S_OK and adds nothing.
    HRESULT ListConnections(const QexPLMRepositoryName& iRepository,
                            QexUloList<QexIPLMCompConnectionInstance>& oInstances) override {
        if (const auto injected = Called("ConnectionService.ListConnections"))
            return *injected;
        for (const auto& instance : QexPLMAdapterWorld::Get().Instances(iRepository))
            oInstances.Append(instance.Get());
        return S_OK;
    }

    // The unnamed string argument is ignored. A null out pointer is refused before the call is
    // recorded, so it leaves no trace; the out pointer is cleared before the injected answer is
    // looked up, so a failing call hands back null.
    HRESULT CreateConnection(const QexPLMRepositoryName& iRepository, QexString,
                             QexIPLMCompConnectionInstance** oInstance) override {
        if (!oInstance)
            return E_INVALIDARG;
        *oInstance = nullptr;
        if (const auto injected = Called("ConnectionService.CreateConnection", iRepository.str()))
            return *injected;
        // Only these three fields are set, the others keep the defaults of the description. The
        // instance is added to the world, and Detach gives the caller a reference of its own.
        QexPLMAdapterTesting::Connection connection;
        connection.repository = iRepository.str();
        // A created connection starts disconnected; it becomes connected through Connect.
        connection.connected = false;
        connection.hasParameters = false;
        *oInstance = QexPLMAdapterWorld::Get().AddInstance(connection).Detach();
        return S_OK;
    }
};

// Answers type and domain questions from the type registry, whatever repository is passed: the
// repository arguments are unnamed and unused.
class MetaDataService : public QexPLMAdapterPart<QexIPLMCompMetaDataServiceNotImpl> {
public:
    using QexPLMAdapterPart::QexPLMAdapterPart;

    HRESULT LoadDomain(const QexString& iDomain, QexPLMDomain** oDomain,
                       const QexPLMRepositoryName&) override {
        if (!oDomain)
            return E_INVALIDARG;
        *oDomain = nullptr;
        if (const auto injected = Called("MetaDataService.LoadDomain", iDomain.str()))
            return *injected;
        // The flag is the only difference from GetDomain in the registry call: true lets the
        // registry load the domain, false only looks for one already loaded.
        return QexPLMAdapterTypeRegistry::Get().Domain(iDomain.str(), true, oDomain);
    }

    // A domain not loaded yet is none: the caller then loads it.
    HRESULT GetDomain(const QexString& iDomain, QexPLMDomain** oDomain,
                      const QexPLMRepositoryName&) override {
        if (!oDomain)
            return E_INVALIDARG;
        *oDomain = nullptr;
        // Recorded under its own name, so a test can tell a lookup from a load and inject an
        // answer into one without the other.
        if (const auto injected = Called("MetaDataService.GetDomain", iDomain.str()))
            return *injected;
        return QexPLMAdapterTypeRegistry::Get().Domain(iDomain.str(), false, oDomain);
    }

    // Adds the registry's names to whatever the list already holds.
    HRESULT ListDomains(QexListValQexString& oNames, const QexPLMRepositoryName&) override {
        if (const auto injected = Called("MetaDataService.ListDomains"))
            return *injected;
        for (const std::string& name : QexPLMAdapterTypeRegistry::Get().DomainNames())
            oNames.Append(QexString(name));
        return S_OK;
    }

    // The out argument is a reference, so there is no null check; it is left unchanged when an
    // answer is injected.
    HRESULT GetCacheInstanceTypeId(QexPLMTypeId& oTypeId) override {
        if (const auto injected = Called("MetaDataService.GetCacheInstanceTypeId"))
            return *injected;
        oTypeId = QexPLMAdapterTypeRegistry::Get().CacheInstanceTypeId();
        return S_OK;
    }

    HRESULT GetPLMType(const QexPLMTypeId& iTypeId, QexPLMType** oType, const QexPLMRepositoryName&,
                       bool) override {
        if (!oType)
            return E_INVALIDARG;
        *oType = nullptr;
        // The name serves the recorded text only. The registry resolves the whole type id.
        const std::string name(iTypeId.GetName());
        if (const auto injected = Called("MetaDataService.GetPLMType", name))
            return *injected;
        return QexPLMAdapterTypeRegistry::Get().Resolve(iTypeId, oType);
    }
};

// Records the exit notice and does nothing else. The other methods of the interface keep the
// answers of the not-implemented base.
class MetaDataServicePrivate : public QexPLMAdapterPart<QexIPLMCompMetaDataServicePrivateNotImpl> {
public:
    using QexPLMAdapterPart::QexPLMAdapterPart;

    HRESULT NotifyExit() override {
        if (const auto injected = Called("MetaDataServicePrivate.NotifyExit"))
            return *injected;
        return S_OK;
    }
};

class StatementService : public QexPLMAdapterPart<QexIPLMCompStatementServiceNotImpl> {
public:
    using QexPLMAdapterPart::QexPLMAdapterPart;

    // The repository pointer may be null; the statement then gets the Null repository name. The
    // name is recorded but not checked, and the new statement belongs to the caller.
    HRESULT CreateStatement(const QexUnicodeString& iName, QexIPLMCompStatement** oStatement,
                            const QexPLMRepositoryName* iRepository) override {
        if (!oStatement)
            return E_INVALIDARG;
        *oStatement = nullptr;
        if (const auto injected = Called("StatementService.CreateStatement", iName.str()))
            return *injected;
        *oStatement =
            new QexPLMAdapterStatement(iName, iRepository ? *iRepository : QexPLMRepositoryName::Null);
        return S_OK;
    }
};

// Hands out the providers the world describes for a repository, as a list in two forms or one at a
// time by name.
class ProviderMgr : public QexPLMAdapterPart<QexIPLMProviderMgrNotImpl> {
public:
    using QexPLMAdapterPart::QexPLMAdapterPart;

    HRESULT ListProviderDescs(const QexPLMRepositoryName& iRepository,
                              QexUloList<QexIPLMProviderDesc>& oProviders) override {
        if (const auto injected = Called("ProviderMgr.ListProviderDescs"))
            return *injected;
        for (const auto& provider : QexPLMAdapterWorld::Get().Providers(iRepository))
            oProviders.Append(provider.Get());
        return S_OK;
    }

    // The older pointer-list form: each entry carries one reference, the caller's.
    HRESULT ListProviderDescs(const QexPLMRepositoryName& iRepository,
                              QexListPtr<QexIPLMProviderDesc>& oProviders) override {
        // Same operation name as the other overload, so one injected answer covers both, and the
        // trace does not tell them apart.
        if (const auto injected = Called("ProviderMgr.ListProviderDescs"))
            return *injected;
        for (const auto& provider : QexPLMAdapterWorld::Get().Providers(iRepository)) {
            provider->AddRef();
            oProviders.Append(provider.Get());
        }
        return S_OK;
    }

    // The stand-in's providers are named after their repository. A null or empty name selects the
    // repository's first provider; any other name must be that repository's. E_FAIL when none fits.
    HRESULT GetProviderDesc(QexPLMRepositoryName iRepository, QexUnicodeString* iProviderName,
                            QexIPLMProviderDesc** oProvider) override {
        if (!oProvider)
            return E_INVALIDARG;
        *oProvider = nullptr;
        if (const auto injected = Called("ProviderMgr.GetProviderDesc", iRepository.str()))
            return *injected;
        // Kept in a local variable so that the first provider stays valid until its reference has
        // been taken below.
        const auto providers = QexPLMAdapterWorld::Get().Providers(iRepository);
        if (providers.empty())
            return E_FAIL;
        // For repository "R1" a null name, "" and "R1" all pass, while "R2" gives E_FAIL. The
        // pointer is tested before it is read.
        if (iProviderName && !iProviderName->str().empty() && iProviderName->str() != iRepository.str())
            return E_FAIL;
        // The caller gets its own reference; the one in the local list goes away when the method
        // returns.
        providers.front()->AddRef();
        *oProvider = providers.front().Get();
        return S_OK;
    }
};

// Derives from the interface itself and not from a not-implemented class, so each pure method
// needs a body here, even those that only refuse.
class CallbackPublisher : public QexPLMAdapterPart<QexIPLMCompCallbackPublisher> {
public:
    using QexPLMAdapterPart::QexPLMAdapterPart;

    // Neither recorded nor open to injection, as is Flush: both bypass Called and give E_NOTIMPL
    // every time.
    HRESULT Publish(int) override { return E_NOTIMPL; }
    HRESULT Flush() override { return E_NOTIMPL; }
    HRESULT PublishExit() override {
        if (const auto injected = Called("CallbackPublisher.PublishExit"))
            return *injected;
        return S_OK;
    }
};

// SetRepository leaves the repository name in the trace but keeps no state, so a later call cannot
// see which one was set.
class GRDSession : public QexPLMAdapterPart<QexIPLMCompGRDSessionNotImpl> {
public:
    using QexPLMAdapterPart::QexPLMAdapterPart;

    HRESULT SetRepository(const QexPLMRepositoryName& iRepository) override {
        if (const auto injected = Called("GRDSession.SetRepository", iRepository.str()))
            return *injected;
        return S_OK;
    }
};

// For services that must be found by QueryInterface but have no behaviour of their own. Giving one
// an answer means replacing its alias with a class like those above.
template <class NotImpl> using Placeholder = QexPLMAdapterPart<NotImpl>;

// Runs the creation hook, if one is set, before the adapter exists, so what the hook changes in
// the world is in place when the constructor runs. The hook is called through a local copy, which
// stays valid even if the hook replaces itself.
HRESULT CreateAdapter(QexBaseUnknown** out) {
    if (const std::function<void()> hook = QexPLMAdapterWorld::Get().CreationHook())
        hook();
    *out = new QexPLMAdapter;
    return S_OK;
}

// The variable exists for its initializer, which runs the registration during static
// initialisation. Nothing reads the value, hence the attribute against an unused warning.
[[maybe_unused]] const bool theRegistration = [] {
    QexRegisterComponent("QexPLMAdapter", &CreateAdapter);
    return true;
}();

} // namespace

// Holds all parts by value, so they are created and destroyed together with the adapter. The type
// is complete only in this source, which is why the adapter's destructor, where the unique_ptr
// deletes it, must be defined here as well.
struct QexPLMAdapter::Services {
    // The owner is still being constructed at this point and its table of interfaces does not
    // exist yet, so a part must not query the owner from its constructor.
    explicit Services(QexBaseUnknown& owner)
        : connection(owner), metaData(owner), metaDataPrivate(owner), statements(owner), providers(owner),
          callbackPublisher(owner), grdSession(owner), callbackMgr(owner), async(owner), asyncTasks(owner),
          autoNaming(owner), changeControl(owner), eventMonitor(owner), expand(owner), history(owner),
          iteration(owner), jsProcedureCall(owner), maturity(owner), providerFeature(owner),
          procedureCall(owner), transaction(owner), versioning(owner), nlvRead(owner), nlvWrite(owner),
          nlvWriteRestricted(owner), errorStack(owner) {}

    ConnectionService connection;
    MetaDataService metaData;
    MetaDataServicePrivate metaDataPrivate;
    StatementService statements;
    ProviderMgr providers;
    CallbackPublisher callbackPublisher;
    GRDSession grdSession;
    // The parts from here on are placeholders. A new service needs a member, an entry in the
    // constructor list above and a row in the adapter's table; without the row QueryInterface does
    // not find it here.
    Placeholder<QexIPLMCompCallbackMgrNotImpl> callbackMgr;
    Placeholder<QexIPLMAsyncInterfacesNotImpl> async;
    Placeholder<QexIPLMAsyncTasksServicesNotImpl> asyncTasks;
    Placeholder<QexIPLMCompAutoNamingServiceNotImpl> autoNaming;
    Placeholder<QexIPLMCompChangeControlServiceNotImpl> changeControl;
    Placeholder<QexIPLMCompEventMonitorServicesNotImpl> eventMonitor;
    Placeholder<QexIPLMCompExpandServiceNotImpl> expand;
    Placeholder<QexIPLMCompHistoryServicesNotImpl> history;
    Placeholder<QexIPLMCompIterationServiceNotImpl> iteration;
    Placeholder<QexIPLMCompJSProcedureCallServiceNotImpl> jsProcedureCall;
    Placeholder<QexIPLMCompMaturityServiceNotImpl> maturity;
    Placeholder<QexIPLMCompProviderFeatureServiceNotImpl> providerFeature;
    Placeholder<QexIPLMCompProcedureCallServiceNotImpl> procedureCall;
    Placeholder<QexIPLMCompTransactionServiceNotImpl> transaction;
    Placeholder<QexIPLMCompVersioningServiceNotImpl> versioning;
    Placeholder<QexIPLMCompNonLinearVersioningServiceReadNotImpl> nlvRead;
    Placeholder<QexIPLMCompNonLinearVersioningServiceWriteNotImpl> nlvWrite;
    Placeholder<QexIPLMCompNonLinearVersioningServiceWriteRestrictedNotImpl> nlvWriteRestricted;
    Placeholder<QexIPLMErrorStackNotImpl> errorStack;
};

namespace {

// The interface type is named explicitly at each use, so the part is converted to it before its
// address becomes a void pointer. Callers cast that pointer straight back to the interface, and
// the address of the whole part could differ from it. The id is kept by address and must outlive
// the table.
template <class I> std::pair<const GUID*, void*> Offer(const GUID& iid, I& part) {
    return {&iid, static_cast<void*>(&part)};
}

} // namespace

// Creates the parts first, because the table stores their addresses. These stay valid for the
// adapter's life, since the block of parts is never replaced.
QexPLMAdapter::QexPLMAdapter() : _services(std::make_unique<Services>(*this)) {
    Services& s = *_services;
    // In each row the interface type and the id must name the same interface. The compiler does
    // not check this, and a mismatch would give callers a pointer of the wrong type.
    _offered = {
        Offer<QexIPLMCompConnectionService>(IID_QexIPLMCompConnectionService, s.connection),
        Offer<QexIPLMCompMetaDataService>(IID_QexIPLMCompMetaDataService, s.metaData),
        Offer<QexIPLMCompMetaDataServicePrivate>(IID_QexIPLMCompMetaDataServicePrivate, s.metaDataPrivate),
        Offer<QexIPLMCompStatementService>(IID_QexIPLMCompStatementService, s.statements),
        Offer<QexIPLMProviderMgr>(IID_QexIPLMProviderMgr, s.providers),
        Offer<QexIPLMCompCallbackPublisher>(IID_QexIPLMCompCallbackPublisher, s.callbackPublisher),
        Offer<QexIPLMCompGRDSession>(IID_QexIPLMCompGRDSession, s.grdSession),
        Offer<QexIPLMCompCallbackMgr>(IID_QexIPLMCompCallbackMgr, s.callbackMgr),
        Offer<QexIPLMAsyncInterfaces>(IID_QexIPLMAsyncInterfaces, s.async),
        Offer<QexIPLMAsyncTasksServices>(IID_QexIPLMAsyncTasksServices, s.asyncTasks),
        Offer<QexIPLMCompAutoNamingService>(IID_QexIPLMCompAutoNamingService, s.autoNaming),
        Offer<QexIPLMCompChangeControlService>(IID_QexIPLMCompChangeControlService, s.changeControl),
        Offer<QexIPLMCompEventMonitorServices>(IID_QexIPLMCompEventMonitorServices, s.eventMonitor),
        Offer<QexIPLMCompExpandService>(IID_QexIPLMCompExpandService, s.expand),
        Offer<QexIPLMCompHistoryServices>(IID_QexIPLMCompHistoryServices, s.history),
        Offer<QexIPLMCompIterationService>(IID_QexIPLMCompIterationService, s.iteration),
        Offer<QexIPLMCompJSProcedureCallService>(IID_QexIPLMCompJSProcedureCallService, s.jsProcedureCall),
        Offer<QexIPLMCompMaturityService>(IID_QexIPLMCompMaturityService, s.maturity),
        Offer<QexIPLMCompProviderFeatureService>(IID_QexIPLMCompProviderFeatureService, s.providerFeature),
        Offer<QexIPLMCompProcedureCallService>(IID_QexIPLMCompProcedureCallService, s.procedureCall),
        Offer<QexIPLMCompTransactionService>(IID_QexIPLMCompTransactionService, s.transaction),
        Offer<QexIPLMCompVersioningService>(IID_QexIPLMCompVersioningService, s.versioning),
        Offer<QexIPLMCompNonLinearVersioningServiceRead>(IID_QexIPLMCompNonLinearVersioningServiceRead,
                                                         s.nlvRead),
        Offer<QexIPLMCompNonLinearVersioningServiceWrite>(IID_QexIPLMCompNonLinearVersioningServiceWrite,
                                                          s.nlvWrite),
        Offer<QexIPLMCompNonLinearVersioningServiceWriteRestricted>(
            IID_QexIPLMCompNonLinearVersioningServiceWriteRestricted, s.nlvWriteRestricted),
        Offer<QexIPLMErrorStack>(IID_QexIPLMErrorStack, s.errorStack),
    };
    QexPLMAdapterTypeRegistry::InstallHooks();
    QexPLMAdapterWorld& world = QexPLMAdapterWorld::Get();
    // Paired with the -1 in the destructor, so the count tells how many adapters are alive. It
    // comes last, when parts and table are complete.
    world.Count("Adapter", 1);
    world.Record("Adapter.Created");
}

// The body runs before the members are destroyed, so the release is recorded while the parts still
// exist.
QexPLMAdapter::~QexPLMAdapter() {
    QexPLMAdapterWorld& world = QexPLMAdapterWorld::Get();
    world.Count("Adapter", -1);
    world.Record("Adapter.Released");
}

// Searches the table by id value and falls back to the base class for ids not in it. A null out
// pointer gives E_INVALIDARG.
HRESULT QexPLMAdapter::QueryInterface(const GUID& iid, void** out) {
    if (!out)
        return E_INVALIDARG;
    for (const auto& [offered, part] : _offered) {
        if (*offered == iid) {
            // The reference is taken on the adapter, not on the part: the parts share its count,
            // so holding any one service keeps all of them alive.
            AddRef();
            *out = part;
            return S_OK;
        }
    }
    return QexBaseUnknown::QueryInterface(iid, out);
}
