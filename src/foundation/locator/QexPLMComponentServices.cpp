#include <havrel/QexPLMComponentServices.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>
#include <string_view>

#include <havrel/QexIPLMAsyncInterfaces.h>
#include <havrel/QexIPLMAsyncTasksServices.h>
#include <havrel/QexIPLMCompAutoNamingService.h>
#include <havrel/QexIPLMCompCallbackPublisher.h>
#include <havrel/QexIPLMCompChangeControlService.h>
#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexIPLMCompEventMonitorServices.h>
#include <havrel/QexIPLMCompExpandService.h>
#include <havrel/QexIPLMCompHistoryServices.h>
#include <havrel/QexIPLMCompIterationService.h>
#include <havrel/QexIPLMCompJSProcedureCallService.h>
#include <havrel/QexIPLMCompMaturityService.h>
#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexIPLMCompMetaDataServicePrivate.h>
#include <havrel/QexIPLMCompNonLinearVersioningServiceRead.h>
#include <havrel/QexIPLMCompNonLinearVersioningServiceWrite.h>
#include <havrel/QexIPLMCompNonLinearVersioningServiceWriteRestricted.h>
#include <havrel/QexIPLMCompProcedureCallService.h>
#include <havrel/QexIPLMCompProviderFeatureService.h>
#include <havrel/QexIPLMCompStatement.h>
#include <havrel/QexIPLMCompStatementService.h>
#include <havrel/QexIPLMCompTransactionService.h>
#include <havrel/QexIPLMCompVersioningService.h>
#include <havrel/QexIPLMErrorStack.h>
#include <havrel/QexIPLMQueryFilter.h>
#include <havrel/QexPLMPrivateComponentServices.h>
#include <qex/QexCheck.h>
#include <qex/QexEnv.h>
#include <qex/QexExitCallbacks.h>
#include <qex/QexInstantiateComponent.h>
#include <qex/QexIvdLimitedAccessCtrl.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUloList.h>
#include <qex/QexUnicodeString.h>

namespace {

// The adapter component and the metadata service, each with one reference of its own. A getter takes a
// reference of its own on the adapter under theAdapterLock (shared), and the exit callback takes the
// adapter out under it (exclusive), so that a getter racing the exit sees the adapter or null, never a
// freed one. The component is created under theCreation so that two first callers make one component;
// the exit callback stays registered once across re-creations.
std::atomic<QexBaseUnknown*> theAdapter{nullptr};
std::atomic<QexIPLMCompMetaDataService*> theMetaData{nullptr};
std::shared_mutex theAdapterLock;
std::mutex theCreation;
QexExitCallbackHandle theExitRegistration = 0; // guarded by theCreation

constexpr const char* kAdapterClass = "QexPLMAdapter";
constexpr int kGateComponent = 0;
constexpr int kGateOperation = 1;
constexpr int kExitFacilityArgument = 3;
constexpr int kHarnessStatus = 200;

bool GateAllows() {
    return QexIvdLimitedAccessCtrl::IsOperationAllowed(kGateComponent, kGateOperation) == S_OK;
}

// Runs the common body for a typed output: the output's content goes in (so that a pointer already
// held is refused) and the answer comes back without writing through a pointer of another type.
template <class I>
HRESULT Into(HRESULT (*body)(unsigned char, const GUID&, void**), unsigned char create, const GUID& iid,
             I** out) {
    if (!out)
        return body(create, iid, nullptr);
    void* held = *out;
    const HRESULT hr = body(create, iid, &held);
    *out = static_cast<I*>(held);
    return hr;
}

// Main repositories whose instances the exit callback disconnects. Plain texts, so that they are
// still there when the callback runs late in process exit.
bool IsMainRepository(const QexPLMRepositoryName& repository) {
    static constexpr std::string_view names[] = {"KR3", "PLM1", "HQM1", "JUX", "WLB"};
    for (const std::string_view name : names)
        if (repository.str() == name)
            return true;
    return false;
}

// The test harness runs with its three settings and without recording.
bool UnderTestHarness() {
    return QexGetEnv("KIP_YKW_IN") && QexGetEnv("KIP_YKW_OUT") && QexGetEnv("KIP_YKW_TMP") &&
           !QexGetEnv("QexRECORDCAPTURE") && !QexGetEnv("QexRECORDREPLAY");
}

// The adapter with a reference of the caller's own, or null.
QexUloSR<QexBaseUnknown> HeldAdapter() {
    std::shared_lock read(theAdapterLock);
    return QexUloSR<QexBaseUnknown>(theAdapter.load(std::memory_order_acquire));
}

} // namespace

HRESULT QexPLMComponentServices::_GetService(unsigned char iCreate, const GUID& iid, void** oService) {
    if (!GateAllows())
        return E_FAIL;
    if (!oService || *oService)
        return E_INVALIDARG;
    *oService = nullptr;

    QexUloSR<QexBaseUnknown> adapter = HeldAdapter();
    if (!adapter) {
        if (iCreate == 0)
            return S_OK;
        if (iCreate != 1)
            return E_FAIL;
        std::lock_guard lock(theCreation);
        adapter = HeldAdapter();
        if (!adapter) {
            void* created = nullptr;
            const HRESULT hr = QexInstantiateComponent(kAdapterClass, IID_QexBaseUnknown, &created);
            if (!created)
                return FAILED(hr) ? hr : E_FAIL;
            adapter = static_cast<QexBaseUnknown*>(created); // the getter's reference
            {
                std::unique_lock write(theAdapterLock);
                theAdapter.store(static_cast<QexBaseUnknown*>(created), std::memory_order_release);
            }
            // A clean-up run by hand (not by the runtime) leaves the callback registered: it is replaced,
            // not added to. One the runtime ran is gone already (unregistering then fails).
            if (theExitRegistration != 0)
                QexUnregisterExitCallback(theExitRegistration);
            QexRegisterExitCallback(&QexPLMComponentServices::_OnExit, kExitFacilityArgument,
                                    &theExitRegistration);
        }
    }
    return adapter->QueryInterface(iid, oService);
}

namespace {

// Shared reference form of a getter: a failed check whenever the service cannot be had.
template <class I> QexUloSR<I> Smart(HRESULT (*get)(I**)) {
    I* service = nullptr;
    const HRESULT hr = get(&service);
    QexUloSR<I> held;
    held.Attach(service);
    if (FAILED(hr) || !service) {
        QexAssertionFailed("SUCCEEDED(hr) && service", __FILE__, __LINE__);
        held.Reset();
    }
    return held;
}

} // namespace

#define QEX_PLM_SMART_GETTER(Getter, Interface)                                                              \
    QexUloSR<Interface> QexPLMComponentServices::Getter() {                                                  \
        return Smart<Interface>([](Interface** out) { return Getter(out); });                                \
    }

#define QEX_PLM_POINTER_GETTER(Getter, Interface)                                                            \
    HRESULT QexPLMComponentServices::Getter(Interface** oService) {                                          \
        return Into(&QexPLMComponentServices::_GetService, 1, IID_##Interface, oService);                    \
    }                                                                                                        \
    QEX_PLM_SMART_GETTER(Getter, Interface)

#define QEX_PLM_REFERENCE_GETTER(Getter, Interface)                                                          \
    HRESULT QexPLMComponentServices::Getter(Interface*& oService) {                                          \
        return Into(&QexPLMComponentServices::_GetService, 1, IID_##Interface, &oService);                   \
    }                                                                                                        \
    QexUloSR<Interface> QexPLMComponentServices::Getter() {                                                  \
        return Smart<Interface>([](Interface** out) { return Getter(*out); });                               \
    }

QEX_PLM_REFERENCE_GETTER(GetAsyncServices, QexIPLMAsyncInterfaces)
QEX_PLM_REFERENCE_GETTER(GetAsyncTasksServices, QexIPLMAsyncTasksServices)
QEX_PLM_POINTER_GETTER(GetAutoNamingService, QexIPLMCompAutoNamingService)
QEX_PLM_POINTER_GETTER(GetChangeControlService, QexIPLMCompChangeControlService)
QEX_PLM_POINTER_GETTER(GetConnectionService, QexIPLMCompConnectionService)
QEX_PLM_REFERENCE_GETTER(GetEventMonitorServices, QexIPLMCompEventMonitorServices)
QEX_PLM_POINTER_GETTER(GetExpandService, QexIPLMCompExpandService)
QEX_PLM_REFERENCE_GETTER(GetHistoryServices, QexIPLMCompHistoryServices)
QEX_PLM_POINTER_GETTER(GetIterationService, QexIPLMCompIterationService)
QEX_PLM_POINTER_GETTER(GetJSProcedureCallService, QexIPLMCompJSProcedureCallService)
QEX_PLM_REFERENCE_GETTER(GetNonLinearVersioningServiceRead, QexIPLMCompNonLinearVersioningServiceRead)
QEX_PLM_REFERENCE_GETTER(GetNonLinearVersioningServiceWrite, QexIPLMCompNonLinearVersioningServiceWrite)
QEX_PLM_REFERENCE_GETTER(GetNonLinearVersioningServiceWriteRestricted,
                         QexIPLMCompNonLinearVersioningServiceWriteRestricted)
QEX_PLM_POINTER_GETTER(GetPLMErrorStack, QexIPLMErrorStack)
QEX_PLM_POINTER_GETTER(GetPLMMaturityService, QexIPLMCompMaturityService)
QEX_PLM_POINTER_GETTER(GetPLMProviderFeatureService, QexIPLMCompProviderFeatureService)
QEX_PLM_POINTER_GETTER(GetProcedureCallService, QexIPLMCompProcedureCallService)
QEX_PLM_POINTER_GETTER(GetStatementService, QexIPLMCompStatementService)
QEX_PLM_POINTER_GETTER(GetTransactionService, QexIPLMCompTransactionService)
QEX_PLM_POINTER_GETTER(GetVersioningService, QexIPLMCompVersioningService)

HRESULT QexPLMComponentServices::GetConnectionService(unsigned char iCreate,
                                                      QexIPLMCompConnectionService** oService) {
    return Into(&QexPLMComponentServices::_GetService, iCreate, IID_QexIPLMCompConnectionService, oService);
}

QexIPLMCompMetaDataService* QexPLMComponentServices::_AccessMetaDataService() {
    return theMetaData.load(std::memory_order_acquire);
}

// The cache answers only while the gate allows, so that a refusal holds for every getter alike; otherwise
// the service is retrieved through the common body, which asks the gate again.
QexIPLMCompMetaDataService* QexPLMComponentServices::RetrieveMetaDataService() {
    if (QexIPLMCompMetaDataService* cached = theMetaData.load(std::memory_order_acquire);
        cached && GateAllows())
        return cached;
    QexIPLMCompMetaDataService* retrieved = nullptr;
    Into(&QexPLMComponentServices::_GetService, 1, IID_QexIPLMCompMetaDataService, &retrieved);
    if (!retrieved) {
        std::puts("Can't retrieve MetaDataservice");
        return nullptr;
    }
    // Two first callers may both retrieve it: the first to publish wins, the other gives its reference back.
    QexIPLMCompMetaDataService* expected = nullptr;
    if (!theMetaData.compare_exchange_strong(expected, retrieved, std::memory_order_acq_rel)) {
        retrieved->Release();
        return expected;
    }
    return retrieved;
}

HRESULT QexPLMComponentServices::GetMetaDataService(QexIPLMCompMetaDataService** oService) {
    if (!oService)
        return E_INVALIDARG;
    *oService = RetrieveMetaDataService();
    if (!*oService)
        return E_FAIL;
    (*oService)->AddRef();
    return S_OK;
}

QEX_PLM_SMART_GETTER(GetMetaDataService, QexIPLMCompMetaDataService)

QexIPLMCompStatement* QexPLMComponentServices::CreateStatement(const QexUnicodeString& iName,
                                                               const QexPLMRepositoryName& iRepository) {
    const QexUloSR<QexIPLMCompStatementService> service = GetStatementService();
    if (!QEX_CHECK(service))
        return nullptr;
    QexIPLMCompStatement* statement = nullptr;
    const HRESULT hr =
        service->CreateStatement(iName, &statement, iRepository.IsNull() ? nullptr : &iRepository);
    if (!QEX_CHECK(SUCCEEDED(hr) && statement)) {
        if (statement)
            statement->Release();
        return nullptr;
    }
    return statement;
}

namespace {

constexpr const char* kAnonymousStatement = "anonymoursStatement";

// Asks the statement for a filter of the mode into oFilter: the callee's failure unchanged, a null
// filter E_UNEXPECTED, each after a failed check.
HRESULT FilterOf(QexIPLMCompStatement* statement, QexPLMQueryFilterEnum::QueryMode mode,
                 QexIPLMQueryFilter*& oFilter) {
    const HRESULT hr = statement->CreateQueryFilter(&oFilter, mode);
    if (!QEX_CHECK(SUCCEEDED(hr))) {
        if (oFilter) {
            oFilter->Release();
            oFilter = nullptr;
        }
        return hr;
    }
    if (!QEX_CHECK(oFilter))
        return E_UNEXPECTED;
    return S_OK;
}

} // namespace

HRESULT QexPLMComponentServices::CreateQueryDesc(QexPLMQueryFilterEnum::QueryMode iMode,
                                                 QexIPLMQueryFilter*& oFilter) {
    if (!QEX_CHECK(!oFilter))
        return E_INVALIDARG;
    QexUloSR<QexIPLMCompStatement> statement;
    statement.Attach(CreateStatement(kAnonymousStatement, QexPLMRepositoryName::Null));
    if (!QEX_CHECK(statement))
        return E_UNEXPECTED;
    return FilterOf(statement.Get(), iMode, oFilter);
}

QexUloSR<QexIPLMQueryFilter>
QexPLMComponentServices::CreateQueryDesc(QexPLMQueryFilterEnum::QueryMode iMode) {
    QexIPLMQueryFilter* filter = nullptr;
    const HRESULT hr = CreateQueryDesc(iMode, filter);
    QexUloSR<QexIPLMQueryFilter> held;
    held.Attach(filter);
    if (!QEX_CHECK(SUCCEEDED(hr) && filter))
        held.Reset();
    return held;
}

HRESULT QexPLMComponentServices::CreateQueryDescAndQueryLauncher(const QexUnicodeString& iName,
                                                                 QexPLMQueryFilterEnum::QueryMode iMode,
                                                                 QexIPLMQueryFilter*& oFilter,
                                                                 QexIPLMCompStatement*& oStatement,
                                                                 const QexPLMRepositoryName& iRepository) {
    if (!QEX_CHECK(!oStatement) || !QEX_CHECK(!oFilter))
        return E_INVALIDARG;
    oStatement = CreateStatement(iName, iRepository);
    if (!QEX_CHECK(oStatement))
        return E_UNEXPECTED;
    return FilterOf(oStatement, iMode, oFilter);
}

HRESULT
QexPLMComponentServices::CreateQueryDescAndQueryLauncherModePush(QexPLMQueryFilterEnum::QueryMode iMode,
                                                                 QexIPLMQueryFilter*& oFilter,
                                                                 QexIPLMCompExpandService*& oExpand) {
    if (!QEX_CHECK(!oExpand) || !QEX_CHECK(!oFilter))
        return E_INVALIDARG;
    const int mode = static_cast<int>(iMode);
    if (!QEX_CHECK(mode == 1 || mode == 6))
        return E_INVALIDARG;
    QexUloSR<QexIPLMCompStatement> statement;
    statement.Attach(CreateStatement(kAnonymousStatement, QexPLMRepositoryName::Null));
    if (!QEX_CHECK(statement))
        return E_UNEXPECTED;
    const HRESULT hr = FilterOf(statement.Get(), iMode, oFilter);
    if (FAILED(hr))
        return hr;
    const HRESULT expand = GetExpandService(&oExpand);
    if (FAILED(expand)) {
        // A failure hands out nothing: the filter's reference would otherwise be lost by callers.
        oFilter->Release();
        oFilter = nullptr;
    }
    return expand;
}

int QexPLMComponentServices::_OnExit(int iExitCode) {
    if (static_cast<unsigned int>(iExitCode) == 0xCAFEFADEu || iExitCode == 17 || iExitCode == 18)
        return 0;
    bool harnessFailure = false;
    if (theAdapter.load(std::memory_order_acquire)) {
        // Tell the component first: its metadata service, then its callback publisher.
        QexIPLMCompMetaDataService* metaData = nullptr;
        GetMetaDataService(&metaData);
        if (metaData) {
            QexIPLMCompMetaDataServicePrivate* metaDataPrivate = nullptr;
            void* found = nullptr;
            if (SUCCEEDED(metaData->QueryInterface(IID_QexIPLMCompMetaDataServicePrivate, &found)) && found) {
                metaDataPrivate = static_cast<QexIPLMCompMetaDataServicePrivate*>(found);
                metaDataPrivate->NotifyExit();
                metaDataPrivate->Release();
            }
            metaData->Release();
        }
        if (QexIPLMCompCallbackPublisher* publisher =
                QexPLMPrivateComponentServices::GetAdapterCallBackPublisher()) {
            publisher->PublishExit();
            publisher->Release();
        }

        // Then disconnect what is still connected on the main repositories.
        QexIPLMCompConnectionService* connections = nullptr;
        if (SUCCEEDED(GetConnectionService(1, &connections)) && connections) {
            QexUloList<QexIPLMCompConnectionInstance> instances;
            if (SUCCEEDED(connections->ListConnections(QexPLMRepositoryName::Null, instances))) {
                for (int i = 1; i <= instances.Size(); ++i) {
                    QexIPLMCompConnectionInstance* instance = instances[i];
                    if (!instance)
                        continue;
                    QexPLMRepositoryName repository;
                    instance->GetType(&repository);
                    if (!IsMainRepository(repository) || instance->IsConnected() != S_OK)
                        continue;
                    instance->Disconnect();
                    int exitCode = -1;
                    if (UnderTestHarness()) {
                        QexGetExitCode(exitCode);
                        if (exitCode == 0) {
                            std::fputs("Connection has not been disconnected. Exiting RC=200.\n", stderr);
                            harnessFailure = true;
                        }
                    }
                }
                instances.RemoveAll();
            }
            connections->Release();
        }
        QexBaseUnknown* adapter = nullptr;
        {
            std::unique_lock write(theAdapterLock);
            adapter = theAdapter.exchange(nullptr, std::memory_order_acq_rel);
        }
        if (adapter)
            adapter->Release();
    }
    if (QexIPLMCompMetaDataService* cached = theMetaData.exchange(nullptr, std::memory_order_acq_rel))
        cached->Release();
    if (harnessFailure) {
        // Exit processing is under way: calling exit again from here would be undefined, so the process
        // ends at once with the status.
        std::fflush(nullptr);
        std::_Exit(kHarnessStatus);
    }
    return 0;
}
