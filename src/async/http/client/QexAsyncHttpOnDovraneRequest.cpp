/*
 * Reaches the provider connection through a chain of lookups: connection service, connection
 * instance for the "PLM1" repository, that instance's repository type, the provider description
 * connected for it, and finally the provider's connection interface. Each step needs the object
 * found by the one before, so the first failure ends the chain. A step that succeeds but gives no
 * object ends it with E_UNEXPECTED.
 */
#include <havrel/QexAsyncHttpOnDovraneRequest.h>

#include <qex/QexCheck.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUloSR.h>

#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexIPLMProviderConnection.h>
#include <havrel/QexIPLMProviderDesc.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMConnectionTools.h>
#include <havrel/QexPLMHeldService.h>

// A failure of a step is reported as a failed check and ends the connection.
#define DOVRANE_STEP(hr)                                                                                     \
    do {                                                                                                     \
        if (FAILED(hr)) {                                                                                    \
            QEX_CHECK(SUCCEEDED(hr));                                                                        \
            return hr;                                                                                       \
        }                                                                                                    \
    } while (0)

HRESULT QexAsyncHttpOnDovraneRequest::Connect() {
    QexUloSR<QexIPLMCompConnectionService> service;
    HRESULT hr = QexPLMHoldService(&QexPLMComponentServices::GetConnectionService, service);
    DOVRANE_STEP(hr);
    if (!service)
        return E_UNEXPECTED;

    QexIPLMCompConnectionInstance* created = nullptr;
    hr = service->CreateConnection(QexPLMRepositoryName("PLM1"), _connectionName, &created);
    // The raw pointer is attached before the result is tested, because DOVRANE_STEP returns from
    // the method and would otherwise leave a returned reference unreleased. The provider
    // description below follows the same order.
    QexUloSR<QexIPLMCompConnectionInstance> instance;
    instance.Attach(created);
    DOVRANE_STEP(hr);
    if (!instance)
        return E_UNEXPECTED;

    QexPLMRepositoryName repository;
    hr = instance->GetType(&repository);
    DOVRANE_STEP(hr);

    QexIPLMProviderDesc* found = nullptr;
    hr = QexPLMConnectionTools::GetConnectedProviderDesc(repository, found);
    QexUloSR<QexIPLMProviderDesc> provider;
    provider.Attach(found);
    DOVRANE_STEP(hr);
    if (!provider)
        return E_UNEXPECTED;

    void* asked = nullptr;
    // The pointer, which starts null, decides here rather than the returned code: a provider
    // without this interface ends in E_UNEXPECTED.
    provider->QueryInterface(IID_QexIPLMProviderConnection, &asked);
    QexUloSR<QexIPLMProviderConnection> connection;
    connection.Attach(static_cast<QexIPLMProviderConnection*>(asked));
    if (!connection)
        return E_UNEXPECTED;
    // The result of the last step goes straight to the caller, without the failed check the
    // earlier steps raise.
    return connection->Connect();
}

void QexAsyncHttpOnDovraneRequest::SetAuthenticationType(KBZSysIsTimeoutService) {
    QexAssertionFailed("***ERROR*** QexAsyncHttpOnDovraneRequest::SetAuthenticationType has no sense.",
                       __FILE__, __LINE__);
}
