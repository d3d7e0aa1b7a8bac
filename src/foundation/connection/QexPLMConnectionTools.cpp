/*
 * Answers questions about current connections along two paths. Instances come from the connection
 * service, reached through the metadata service, and are kept when IsConnected gives S_OK;
 * descriptors come from the provider manager, queried from the connection service, and are
 * filtered here by repository name and connection state. The single-answer methods build on these
 * two listings, then read values from the connection parameters of the instance or provider they
 * picked. The tenant lookup is the exception: it walks the unfiltered connection list itself,
 * because it can also answer for an instance that is not connected. Lists are indexed from 1, so
 * element 1 is the first entry.
 */
#include <havrel/QexPLMConnectionTools.h>

#include <string>

#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexIPLMCompContentMngtInstance.h>
#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexIPLMProviderConnection.h>
#include <havrel/QexIPLMProviderDesc.h>
#include <havrel/QexIPLMProviderMgr.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMConnectionParameters.h>
#include <havrel/QexPLMHeldService.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexIVDUnicodeStringHTab.h>
#include <qex/QexUloSR.h>

namespace {

// The repository used where the caller names none, as for content management and the server
// address. It is also the one that must have a security context and the only one that can yield a
// tenant.
const QexPLMRepositoryName kPLM1("PLM1");

// The interface iid of an object, with one reference, or null.
template <class I> QexUloSR<I> Query(QexBaseUnknown* object, const GUID& iid) {
    // Attach takes over the reference that QueryInterface handed out, so there is no AddRef here.
    // A pointer delivered together with a failure code is released instead of returned. A null
    // object falls through both branches and gives an empty result.
    QexUloSR<I> found;
    void* answer = nullptr;
    if (object && SUCCEEDED(object->QueryInterface(iid, &answer)))
        found.Attach(static_cast<I*>(answer));
    else if (answer)
        static_cast<I*>(answer)->Release();
    return found;
}

// The value of a parameter; empty when absent.
QexUnicodeString ValueOf(QexPLMConnectionParameters& parameters, const QexUnicodeString& key) {
    QexUnicodeString value;
    // Whatever a failed read left in value is dropped, so callers cannot tell an absent parameter
    // from an empty one.
    if (FAILED(parameters.GetParameterValue(key, &value)))
        return QexUnicodeString();
    return value;
}

// The activity test guards only the writing: callers have already built the text by then, so
// costly messages are paid for even with traces off.
void Trace(const char* topic, const char* level, const char* component, const std::string& text) {
    if (QexEktXmlTraces::IsActive())
        QexEktXmlTraces::Write(topic, level, component, text.c_str());
}

// The connection parameters of an instance or a provider connection: the callee's failure, or
// E_UNEXPECTED when it gives none, each after a failed check.
template <class Source>
HRESULT ParametersOf(Source* source, QexUloSR<QexPLMConnectionParameters>& oParameters) {
    QexPLMConnectionParameters* parameters = nullptr;
    const HRESULT hr = source->GetConnectionParameters(&parameters);
    // The pointer is attached before the status is tested, so a reference delivered along with a
    // failure is still released, by the Reset below.
    oParameters.Attach(parameters);
    if (!QEX_CHECK(SUCCEEDED(hr))) {
        // The caller's holder must not keep parameters from a failed call, so it is emptied before
        // the callee's own code is returned.
        oParameters.Reset();
        return hr;
    }
    // Success with a null pointer is turned into a failure, which lets callers dereference
    // oParameters after testing the status alone.
    if (!QEX_CHECK(oParameters))
        return E_UNEXPECTED;
    return S_OK;
}

// The connection service and its provider manager: a failed service is returned, a null one gives
// E_FAIL, a missing manager E_UNEXPECTED.
HRESULT ProviderManager(QexUloSR<QexIPLMProviderMgr>& oMgr) {
    QexUloSR<QexIPLMCompConnectionService> held;
    const HRESULT hr = QexPLMHoldService(&QexPLMComponentServices::GetConnectionService, held);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (!held)
        return E_FAIL;
    // The manager is another interface of the connection service object. Query gives it a
    // reference of its own, so it stays valid when held lets go of the service on return.
    oMgr = Query<QexIPLMProviderMgr>(held.Get(), IID_QexIPLMProviderMgr);
    if (!QEX_CHECK(oMgr))
        return E_UNEXPECTED;
    return S_OK;
}

// The descriptor list or the name list of the connected providers, through the connection service's
// provider manager.
template <class Out> HRESULT ListThroughProviderManager(const QexPLMRepositoryName& repository, Out& out) {
    // The type of out selects the overload: a descriptor list goes to the descriptor form, a list
    // of strings to the name form. The local holder keeps the manager referenced until that call
    // has finished.
    QexUloSR<QexIPLMProviderMgr> mgr;
    const HRESULT hr = ProviderManager(mgr);
    if (FAILED(hr))
        return hr;
    return QexPLMConnectionTools::ListOfConnectedProviderDesc(repository, mgr.Get(), out);
}

} // namespace

// Fills oInstances with a subset of what ListConnections returns, in the same order. Having no
// connected instance is not an error: the result is S_OK with nothing added.
HRESULT QexPLMConnectionTools::ListConnectedThrough(QexIPLMCompMetaDataService* iMetaData,
                                                    const QexPLMRepositoryName& iRepository,
                                                    QexUloList<QexIPLMCompConnectionInstance>& oInstances) {
    // The connection service is asked for as an interface of the metadata service object. Query
    // accepts null, so a null iMetaData ends in the same traced E_FAIL as a missing interface.
    const QexUloSR<QexIPLMCompConnectionService> service =
        Query<QexIPLMCompConnectionService>(iMetaData, IID_QexIPLMCompConnectionService);
    if (!service) {
        Trace("ADP", "Error", "ADP",
              "QexPLMConnectionTools::ListOfConnectedProviderInst(...) - spConnectSrv.Ref() == NULL.");
        return E_FAIL;
    }
    // The service fills a local list first, so disconnected instances do not reach the caller's
    // list.
    QexUloList<QexIPLMCompConnectionInstance> all;
    const HRESULT hr = service->ListConnections(iRepository, all);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    for (QexIPLMCompConnectionInstance* instance : all) {
        if (!QEX_CHECK(instance)) {
            // Instances appended before the null entry are taken out again, so the caller gets a
            // complete list or an empty one.
            oInstances.RemoveAll();
            return E_UNEXPECTED;
        }
        // The comparison is with S_OK and not SUCCEEDED, because S_FALSE is a success code too and
        // would otherwise count as connected.
        if (instance->IsConnected() == S_OK)
            oInstances.Append(instance);
    }
    return S_OK;
}

HRESULT
QexPLMConnectionTools::ListOfConnectedProviderInst(const QexPLMRepositoryName& iRepository,
                                                   QexUloList<QexIPLMCompConnectionInstance>& oInstances) {
    // The list must start empty because ListConnectedThrough clears it on an error, which would
    // also wipe entries the caller had put there.
    if (!QEX_CHECK(oInstances.IsEmpty()))
        return E_INVALIDARG;
    QexUloSR<QexIPLMCompMetaDataService> held;
    const HRESULT hr = QexPLMHoldService(&QexPLMComponentServices::GetMetaDataService, held);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // A getter can report success and still deliver no service. That case is traced and becomes
    // E_FAIL, while a failed status is passed on unchanged.
    if (!held) {
        Trace("ADP", "Error", "ADP",
              "QexPLMConnectionTools::ListOfConnectedProviderInst(...) - spiMetadata.Ref() == NULL.");
        return E_FAIL;
    }
    // held keeps its hold on the metadata service until the listing has returned.
    return ListConnectedThrough(held.Get(), iRepository, oInstances);
}

HRESULT QexPLMConnectionTools::ListOfConnectedProviderDesc(const QexPLMRepositoryName& iRepository,
                                                           QexUloList<QexIPLMProviderDesc>& oProviders) {
    // The manager form makes the same test, but doing it here first turns a filled list away
    // before any service is fetched.
    if (!oProviders.IsEmpty())
        return E_INVALIDARG;
    return ListThroughProviderManager(iRepository, oProviders);
}

// Does the real work for the descriptor and name forms alike. E_FAIL means that the manager listed
// nothing at all; if it listed providers but none matches or is connected, the result is S_OK with
// an empty list. For example, with two providers known and only the second connected, asking for
// the first one's repository gives S_OK and no entry.
HRESULT QexPLMConnectionTools::ListOfConnectedProviderDesc(const QexPLMRepositoryName& iRepository,
                                                           QexIPLMProviderMgr* iMgr,
                                                           QexUloList<QexIPLMProviderDesc>& oProviders) {
    if (!oProviders.IsEmpty() || !iMgr)
        return E_INVALIDARG;
    QexUloList<QexIPLMProviderDesc> all;
    // The manager is asked for every repository, and the name filter is applied in the loop below.
    const HRESULT hr = iMgr->ListProviderDescs(QexPLMRepositoryName::Null, all);
    if (FAILED(hr))
        return hr;
    if (all.IsEmpty())
        return E_FAIL;
    for (QexIPLMProviderDesc* provider : all) {
        if (!QEX_CHECK(provider)) {
            oProviders.RemoveAll();
            return E_UNEXPECTED;
        }
        // A name that cannot be read counts as the null name: it matches no named repository.
        QexPLMRepositoryName repository;
        if (FAILED(provider->GetRepositoryName(&repository)))
            repository = QexPLMRepositoryName::Null;
        // A null iRepository skips the comparison, so even a provider whose name could not be read
        // stays a candidate.
        if (!iRepository.IsNull() && repository != iRepository)
            continue;
        // A provider without the connection interface is skipped quietly, just like a disconnected
        // one; neither makes the listing fail.
        const QexUloSR<QexIPLMProviderConnection> connection =
            Query<QexIPLMProviderConnection>(provider, IID_QexIPLMProviderConnection);
        if (connection && connection->IsConnected() == S_OK)
            oProviders.Append(provider);
    }
    return S_OK;
}

HRESULT QexPLMConnectionTools::ListOfConnectedProviderDesc(const QexPLMRepositoryName& iRepository,
                                                           QexListValQexUnicodeString& oNames) {
    return ListThroughProviderManager(iRepository, oNames);
}

HRESULT QexPLMConnectionTools::ListOfConnectedProviderDesc(const QexPLMRepositoryName& iRepository,
                                                           QexIPLMProviderMgr* iMgr,
                                                           QexListValQexUnicodeString& oNames) {
    if (!iMgr)
        return E_INVALIDARG;
    // The repository given filters, as in the descriptor form (the null name: every repository).
    QexUloList<QexIPLMProviderDesc> providers;
    // The descriptors go into a fresh local list, which meets the empty-list rule of the
    // descriptor form whatever oNames already holds.
    const HRESULT hr = ListOfConnectedProviderDesc(iRepository, iMgr, providers);
    if (FAILED(hr))
        return hr;
    for (QexIPLMProviderDesc* provider : providers) {
        QexPLMRepositoryName repository;
        // The name is read a second time, and more strictly: the descriptor form tolerates an
        // unreadable name when no repository is given, whereas here it ends the call with the
        // callee's code.
        const HRESULT named = provider->GetRepositoryName(&repository);
        if (!QEX_CHECK(SUCCEEDED(named)))
            return named;
        oNames.Append(QexUnicodeString(repository.str()));
    }
    return S_OK;
}

unsigned char QexPLMConnectionTools::IsConnectedTo(const QexPLMRepositoryName& iRepository) {
    QexUloList<QexIPLMCompConnectionInstance> instances;
    // The status can be dropped because a failed listing leaves the local list empty, which reads
    // as not connected. Sizes 0, 1 and 2 give 0, 1 and 0: several connected instances do not count
    // as a connection.
    ListOfConnectedProviderInst(iRepository, instances);
    return instances.Size() == 1 ? 1 : 0;
}

HRESULT QexPLMConnectionTools::GetConnectedProviderDesc(const QexPLMRepositoryName& iRepository,
                                                        QexIPLMProviderDesc*& oProvider) {
    // A pointer that is already set is refused, since overwriting it would lose the reference the
    // caller may hold through it.
    if (!QEX_CHECK(!oProvider))
        return E_INVALIDARG;
    QexUloList<QexIPLMProviderDesc> providers;
    const HRESULT hr = ListOfConnectedProviderDesc(iRepository, providers);
    if (hr != S_OK)
        return hr;
    if (providers.IsEmpty())
        return E_FAIL;
    oProvider = providers[1];
    // The local list goes away on return, so the caller is given a reference of its own and has to
    // release it.
    oProvider->AddRef();
    if (providers.Size() == 1)
        return S_OK;
    // S_FALSE passes a SUCCEEDED test, so a caller that needs a unique provider must compare with
    // S_OK. With three connected providers the first one is returned and the trace ends in 3.
    Trace("Connect", "Warning", "PLMAdapter",
          "QexPLMConnectionTools::GetConnectedProviderDesc - More than one connected provider for the given "
          "repository: " +
              iRepository.str() + ", " +
              "first provider is retrieved. Connected providers: " + std::to_string(providers.Size()));
    return S_FALSE;
}

HRESULT QexPLMConnectionTools::GetConnectedContentMngtInstance(QexIPLMCompContentMngtInstance*& oInstance) {
    if (!QEX_CHECK(!oInstance))
        return E_INVALIDARG;
    QexUloList<QexIPLMCompConnectionInstance> instances;
    const HRESULT hr = ListOfConnectedProviderInst(kPLM1, instances);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (instances.IsEmpty())
        return E_FAIL;
    // Only the first instance is queried. If it lacks the content-management interface the call
    // fails, even when a later instance has it.
    QexUloSR<QexIPLMCompContentMngtInstance> content =
        Query<QexIPLMCompContentMngtInstance>(instances[1], IID_QexIPLMCompContentMngtInstance);
    if (!QEX_CHECK(content))
        return E_UNEXPECTED;
    // Detach hands the reference obtained by Query to the caller, so no AddRef is needed, unlike
    // in GetConnectedProviderDesc.
    oInstance = content.Detach();
    if (instances.Size() == 1)
        return S_OK;
    Trace("Connect", "Warning", "PLMAdapter",
          "QexPLMConnectionTools::GetConnectedContentMngtInstance - More than one connected instance first "
          "instance is retrieved. Connected instances: " +
              std::to_string(instances.Size()));
    return S_FALSE;
}

HRESULT
QexPLMConnectionTools::ListOfConnectedContentMngtInstance(
    QexUloList<QexIPLMCompContentMngtInstance>& oInstances) {
    if (!QEX_CHECK(oInstances.IsEmpty()))
        return E_INVALIDARG;
    QexUloList<QexIPLMCompConnectionInstance> instances;
    const HRESULT hr = ListOfConnectedProviderInst(kPLM1, instances);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // All or nothing: one instance without the content-management interface empties the output and
    // fails the call. With no connected instance the loop does not run and the result is S_OK with
    // an empty list, where GetConnectedContentMngtInstance gives E_FAIL.
    for (QexIPLMCompConnectionInstance* instance : instances) {
        const QexUloSR<QexIPLMCompContentMngtInstance> content =
            Query<QexIPLMCompContentMngtInstance>(instance, IID_QexIPLMCompContentMngtInstance);
        if (!QEX_CHECK(content)) {
            oInstances.RemoveAll();
            return E_UNEXPECTED;
        }
        // content drops its reference at the end of each pass, so this counts on the list holding
        // one of its own.
        oInstances.Append(content.Get());
    }
    return S_OK;
}

QexUnicodeString QexPLMConnectionTools::GetDatabaseId(const QexPLMRepositoryName& iRepository) {
    QexUloList<QexIPLMCompConnectionInstance> instances;
    // No connection, several connections and a failed listing all give the same empty text,
    // without a failed check here.
    if (FAILED(ListOfConnectedProviderInst(iRepository, instances)) || instances.Size() != 1)
        return QexUnicodeString();
    QexPLMConnectionParameters* parameters = nullptr;
    // The status is not looked at: the pointer alone decides. Holding it right after the call
    // ensures that the reference is released on return.
    instances[1]->GetConnectionParameters(&parameters);
    QexUloSR<QexPLMConnectionParameters> held;
    held.Attach(parameters);
    return held ? ValueOf(*held, PHYSREPO_ID) : QexUnicodeString();
}

HRESULT QexPLMConnectionTools::GetRepoOfAllConnectedProv(QexUnicodeString& oRepositories) {
    static const QexUnicodeString separator("|");
    QexUloList<QexIPLMProviderDesc> providers;
    const HRESULT hr = ListOfConnectedProviderDesc(QexPLMRepositoryName::Null, providers);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (providers.IsEmpty())
        return E_FAIL;
    // The flag marks the first name of this call, whatever text oRepositories already holds.
    // Starting from an empty text, the names A and B give A|B, with no separator at either end.
    bool first = true;
    for (QexIPLMProviderDesc* provider : providers) {
        QexPLMRepositoryName repository;
        const HRESULT named = provider->GetRepositoryName(&repository);
        if (!QEX_CHECK(SUCCEEDED(named)))
            return named;
        // A null name would leave a gap between two separators that a reader of the joined text
        // could not assign to a repository.
        if (!QEX_CHECK(!repository.IsNull()))
            return E_UNEXPECTED;
        if (!first)
            oRepositories += separator;
        oRepositories += repository.str();
        first = false;
    }
    return S_OK;
}

HRESULT QexPLMConnectionTools::GetDovraneUrl(QexUnicodeString& oUrl) {
    // Cleared first, so each failure below leaves an empty address and not one from an earlier
    // call.
    oUrl = QexUnicodeString();
    QexUloList<QexIPLMCompConnectionInstance> instances;
    const HRESULT hr = ListOfConnectedProviderInst(kPLM1, instances);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // There is no separate test for an empty list: this counts on element 1 then reading as null,
    // which the next check turns into E_UNEXPECTED. Further instances are ignored without a trace.
    QexIPLMCompConnectionInstance* instance = instances[1];
    // The state is asked again just before the parameters are read, so a connection dropped since
    // the listing is not used.
    if (!QEX_CHECK(instance) || !QEX_CHECK(instance->IsConnected() == S_OK))
        return E_UNEXPECTED;
    QexUloSR<QexPLMConnectionParameters> parameters;
    if (const HRESULT got = ParametersOf(instance, parameters); FAILED(got))
        return got;
    const QexUnicodeString protocol = ValueOf(*parameters, ENV_SERVERPROTOCOL);
    const QexUnicodeString server = ValueOf(*parameters, ENV_SERVERNAME);
    // The fixed separators are written even around absent values, so four absent parameters give
    // "://:/" and not an empty text. A caller therefore cannot detect a missing address by testing
    // for emptiness.
    oUrl = protocol + "://" + server.str() + ":" + ValueOf(*parameters, ENV_SERVERPORT).str() + "/" +
           ValueOf(*parameters, ENV_URI).str();
    // The address is handed out as it reads, but without protocol or server it leads nowhere.
    QEX_CHECK(!protocol.IsEmpty() && !server.IsEmpty());
    return S_OK;
}

HRESULT QexPLMConnectionTools::GetSecurityContext(const QexPLMRepositoryName& iRepository,
                                                  QexUnicodeString& oContext) {
    QexUloList<QexIPLMCompConnectionInstance> instances;
    const HRESULT hr = ListOfConnectedProviderInst(iRepository, instances);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // Stricter than the address lookup: with two connected instances it would be unclear whose
    // context is meant, so anything but exactly one is an error.
    if (!QEX_CHECK(instances.Size() == 1))
        return E_UNEXPECTED;
    QexUloSR<QexPLMConnectionParameters> parameters;
    if (const HRESULT got = ParametersOf(instances[1], parameters); FAILED(got))
        return got;
    oContext = ValueOf(*parameters, SECURITY_CONTEXT);
    // The test uses the name the caller asked for, not the type of the instance found. With the
    // null name an empty context is therefore accepted, even if the single instance belongs to
    // PLM1.
    if (!QEX_CHECK(iRepository != kPLM1 || !oContext.IsEmpty()))
        return E_UNEXPECTED;
    return S_OK;
}

namespace {

// The connection parameters of a connected provider: a null descriptor, a missing or disconnected
// provider connection give E_UNEXPECTED, each after a failed check.
HRESULT ProviderParameters(QexIPLMProviderDesc* provider, QexUloSR<QexPLMConnectionParameters>& oParameters) {
    if (!QEX_CHECK(provider))
        return E_UNEXPECTED;
    // Descriptors can reach this point straight from a caller, without passing the connected
    // filter, so the connection state is verified here.
    const QexUloSR<QexIPLMProviderConnection> connection =
        Query<QexIPLMProviderConnection>(provider, IID_QexIPLMProviderConnection);
    if (!QEX_CHECK(connection) || !QEX_CHECK(connection->IsConnected() == S_OK))
        return E_UNEXPECTED;
    return ParametersOf(connection.Get(), oParameters);
}

// The value of key in the connection parameters of a connected provider; oValue is cleared first and
// stays empty on failure.
HRESULT ProviderValue(QexIPLMProviderDesc* provider, const QexUnicodeString& key, QexUnicodeString& oValue) {
    if (!QEX_CHECK(provider))
        return E_UNEXPECTED;
    oValue = QexUnicodeString();
    QexUloSR<QexPLMConnectionParameters> parameters;
    if (const HRESULT hr = ProviderParameters(provider, parameters); FAILED(hr))
        return hr;
    // A key that is absent gives S_OK with an empty text; callers for which the value is mandatory
    // must test it themselves, as _GetSecurityContext does.
    oValue = ValueOf(*parameters, key);
    return S_OK;
}

// The only connected provider of a named repository, held in oProvider: S_OK with none (oProvider
// empty) or one, E_FAIL for more than one, E_UNEXPECTED after a failed check for the null name.
HRESULT OnlyConnectedProvider(const QexPLMRepositoryName& repository,
                              QexUloSR<QexIPLMProviderDesc>& oProvider) {
    if (!QEX_CHECK(!repository.IsNull()))
        return E_UNEXPECTED;
    QexUloList<QexIPLMProviderDesc> providers;
    // The status is dropped on purpose of the contract above: a failed listing leaves the list
    // empty and so counts as no connected provider, which gives S_OK.
    QexPLMConnectionTools::ListOfConnectedProviderDesc(repository, providers);
    if (providers.Size() > 1)
        return E_FAIL;
    // With no provider this counts on element 1 of the empty list reading as null, which leaves
    // oProvider empty. Callers must test the holder as well as the status.
    oProvider = providers[1];
    return S_OK;
}

} // namespace

HRESULT QexPLMConnectionTools::_GetSecurityContext(QexIPLMProviderDesc* iProvider,
                                                   QexUnicodeString& oContext) {
    if (const HRESULT hr = ProviderValue(iProvider, SECURITY_CONTEXT, oContext); FAILED(hr))
        return hr;
    QexPLMRepositoryName repository;
    // iProvider cannot be null here, because ProviderValue has already turned null away.
    iProvider->GetRepositoryName(&repository);
    // The rule follows the provider's own repository, so it also holds when the caller passed only
    // a descriptor and no name.
    if (!QEX_CHECK(repository != kPLM1 || !oContext.IsEmpty()))
        return E_UNEXPECTED;
    return S_OK;
}

// Unlike the context, an empty UUID is accepted for every repository, PLM1 included.
HRESULT QexPLMConnectionTools::_GetSecurityContextUuid(QexIPLMProviderDesc* iProvider,
                                                       QexUnicodeString& oUuid) {
    return ProviderValue(iProvider, SECURITY_CONTEXT_UUID, oUuid);
}

HRESULT QexPLMConnectionTools::GetSecurityContextAndUuid(const QexPLMRepositoryName& iRepository,
                                                         QexUnicodeString& oContext,
                                                         QexUnicodeString& oUuid) {
    oContext = QexUnicodeString();
    oUuid = QexUnicodeString();
    QexUloSR<QexIPLMProviderDesc> provider;
    // Two outcomes leave here: a failure, or S_OK without a provider. In the second case hr is
    // S_OK and both texts stay empty as cleared above.
    if (const HRESULT hr = OnlyConnectedProvider(iRepository, provider); FAILED(hr) || !provider)
        return hr;
    if (const HRESULT hr = _GetSecurityContext(provider.Get(), oContext); !QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (const HRESULT hr = _GetSecurityContextUuid(provider.Get(), oUuid); !QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    return S_OK;
}

HRESULT QexPLMConnectionTools::GetSecurityContextWithUuid(const QexPLMRepositoryName& iRepository,
                                                          QexUnicodeString& oText) {
    oText = QexUnicodeString();
    QexUloSR<QexIPLMProviderDesc> provider;
    // As in GetSecurityContextAndUuid, no connected provider ends here with S_OK and an empty
    // text.
    if (const HRESULT hr = OnlyConnectedProvider(iRepository, provider); FAILED(hr) || !provider)
        return hr;
    const HRESULT hr = GetSecurityContextWithUuid(provider.Get(), oText);
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

HRESULT QexPLMConnectionTools::GetSecurityContextWithUuid(QexIPLMProviderDesc* iProvider,
                                                          QexUnicodeString& oText) {
    static const QexUnicodeString separator("|");
    QexUnicodeString context;
    QexUnicodeString uuid;
    if (const HRESULT hr = _GetSecurityContext(iProvider, context); !QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (const HRESULT hr = _GetSecurityContextUuid(iProvider, uuid); !QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // The output is written only after both reads have succeeded, so a failure leaves oText as it
    // was. Context C with UUID U gives C|U, and without a UUID just C. An empty context, possible
    // outside PLM1, gives |U, so the text before the separator can be empty.
    oText = context;
    if (!uuid.IsEmpty()) {
        oText += separator;
        oText += uuid;
    }
    return S_OK;
}

HRESULT QexPLMConnectionTools::GetSecurityInfos(const QexPLMRepositoryName& iRepository,
                                                QexUnicodeString& oUser, QexUnicodeString& oContext,
                                                QexUnicodeString& oContextUuid, QexUnicodeString& oRole,
                                                QexUnicodeString& oOrganization, QexUnicodeString& oProject) {
    QexUloList<QexIPLMProviderDesc> providers;
    const HRESULT hr = ListOfConnectedProviderDesc(iRepository, providers);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // No connected provider is an error here, whereas GetSecurityContextAndUuid answers S_OK with
    // empty texts.
    if (!QEX_CHECK(providers.Size() == 1))
        return E_UNEXPECTED;
    return GetSecurityInfos(providers[1], oUser, oContext, oContextUuid, oRole, oOrganization, oProject);
}

HRESULT QexPLMConnectionTools::GetSecurityInfos(QexIPLMProviderDesc* iProvider, QexUnicodeString& oUser,
                                                QexUnicodeString& oContext, QexUnicodeString& oContextUuid,
                                                QexUnicodeString& oRole, QexUnicodeString& oOrganization,
                                                QexUnicodeString& oProject) {
    QexUloSR<QexPLMConnectionParameters> parameters;
    if (const HRESULT hr = ProviderParameters(iProvider, parameters); FAILED(hr))
        return hr;
    // The six outputs are handed straight to the parameters object and its status is returned
    // unchanged; the check only reports a failure.
    const HRESULT hr =
        parameters->GetSecurityInfos(oUser, oContext, oContextUuid, oRole, oOrganization, oProject);
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

HRESULT
QexPLMConnectionTools::SetSecurityInfos(const QexUnicodeString& iUser, const QexUnicodeString& iContext,
                                        const QexUnicodeString& iContextUuid, const QexUnicodeString& iRole,
                                        const QexUnicodeString& iOrganization,
                                        const QexUnicodeString& iProject, QexIVDUnicodeStringHTab& ioTable) {
    // The user is compared before the first Put, so a mismatch leaves the table untouched. An
    // empty stored user counts as absent. With A stored, passing A goes on, while passing B or an
    // empty user gives E_UNEXPECTED.
    const QexUnicodeString user = ioTable.Get(AUTHENT_USER);
    if (user.IsEmpty())
        ioTable.Put(AUTHENT_USER, iUser);
    else if (!QEX_CHECK(user == iUser))
        return E_UNEXPECTED;
    // These five entries are replaced without a comparison: only the user is protected against a
    // change.
    ioTable.Put(SECURITY_CONTEXT, iContext);
    ioTable.Put(SECURITY_CONTEXT_UUID, iContextUuid);
    ioTable.Put(CUR_ROLE, iRole);
    ioTable.Put(CUR_ORG, iOrganization);
    ioTable.Put(CUR_PRJ, iProject);
    return S_OK;
}

// Each failure gives an empty text, the same answer as for a connection without a tenant, so
// callers cannot tell the two apart. iConnected decides whether a disconnected instance is
// accepted.
QexUnicodeString QexPLMConnectionTools::_GetTenant(unsigned char iConnected,
                                                   const QexPLMRepositoryName& iRepository) {
    static const QexUnicodeString onPremise("OnPremise");
    QexUloSR<QexIPLMCompMetaDataService> heldMetaData;
    const HRESULT hr = QexPLMHoldService(&QexPLMComponentServices::GetMetaDataService, heldMetaData);
    if (!QEX_CHECK(SUCCEEDED(hr) && heldMetaData))
        return QexUnicodeString();
    const QexUloSR<QexIPLMCompConnectionService> service =
        Query<QexIPLMCompConnectionService>(heldMetaData.Get(), IID_QexIPLMCompConnectionService);
    if (!QEX_CHECK(service))
        return QexUnicodeString();
    QexUloList<QexIPLMCompConnectionInstance> instances;
    // ListConnections is used directly because ListConnectedThrough would drop the disconnected
    // instances, which count here when iConnected is 0.
    if (!QEX_CHECK(SUCCEEDED(service->ListConnections(iRepository, instances))))
        return QexUnicodeString();
    // The count covers connected and disconnected instances alike. Two instances of a repository
    // give no tenant, even if only one is connected and iConnected is 1.
    if (instances.Size() != 1)
        return QexUnicodeString();
    QexIPLMCompConnectionInstance* instance = instances[1];
    if (!QEX_CHECK(instance))
        return QexUnicodeString();
    if (iConnected && instance->IsConnected() != S_OK)
        return QexUnicodeString();
    QexPLMRepositoryName repository;
    if (!QEX_CHECK(SUCCEEDED(instance->GetType(&repository))))
        return QexUnicodeString();
    // An instance of another type than the one asked for is a failed check; a type other than PLM1
    // is an ordinary case and ends quietly. With the null name the type only has to be PLM1.
    if (!QEX_CHECK(iRepository.IsNull() || iRepository == repository) || repository != kPLM1)
        return QexUnicodeString();
    QexUloSR<QexPLMConnectionParameters> parameters;
    if (FAILED(ParametersOf(instance, parameters)))
        return QexUnicodeString();
    const QexUnicodeString tenant = ValueOf(*parameters, PLMONLINEINSTANCE);
    // OnPremise is a stored value that stands for having no tenant, so it is mapped to the empty
    // text that _IsOnCloud tests for.
    return tenant == onPremise ? QexUnicodeString() : tenant;
}

unsigned char QexPLMConnectionTools::_IsOnCloud(unsigned char iConnected,
                                                const QexPLMRepositoryName& iRepository) {
    // A lookup that failed also gives 0, so 0 means that no tenant was found and does not prove an
    // on-premise connection.
    return _GetTenant(iConnected, iRepository).IsEmpty() ? 0 : 1;
}

QexUnicodeString QexPLMConnectionTools::GetTenant(const QexPLMRepositoryName& iRepository) {
    // Passing 0 lets an instance that is known but not connected answer too.
    return _GetTenant(0, iRepository);
}

unsigned char QexPLMConnectionTools::IsOnCloud(const QexPLMRepositoryName& iRepository) {
    return _IsOnCloud(0, iRepository);
}

unsigned char QexPLMConnectionTools::IsConnectedToCloud(const QexPLMRepositoryName& iRepository) {
    // Passing 1 makes the tenant lookup come back empty for a disconnected instance, so the answer
    // is 0 until it is connected.
    return _IsOnCloud(1, iRepository);
}
