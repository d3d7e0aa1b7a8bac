/*
 * Runs one connection cycle against the "PLM1" repository: it gets the service, asks it for the
 * connection interface, has it create an instance, then connects, validates and disconnects that
 * instance. Each step runs only when the one before it succeeded.
 */
#include <havrel/QexPLMConnectDisconnectSpecific.h>

#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMHeldService.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUloSR.h>

HRESULT QexPLMConnectDisconnectSpecific::ConnectDisconnect(QexPLMConnectionParameters* iParameters) {
    QexUloSR<QexIPLMCompConnectionService> located;
    HRESULT hr = QexPLMHoldService(&QexPLMComponentServices::GetConnectionService, located);
    if (FAILED(hr))
        return hr;
    void* asked = nullptr;
    hr = located ? located->QueryInterface(IID_QexIPLMCompConnectionService, &asked) : E_FAIL;
    QexUloSR<QexIPLMCompConnectionService> service;
    // QueryInterface hands over a counted reference, so Attach adopts it without adding another.
    // Attaching before the check lets every return path release it.
    service.Attach(static_cast<QexIPLMCompConnectionService*>(asked));
    if (FAILED(hr) || !service)
        return hr;

    QexIPLMCompConnectionInstance* created = nullptr;
    hr = service->CreateConnection(QexPLMRepositoryName("PLM1"), QexString(), &created);
    QexUloSR<QexIPLMCompConnectionInstance> instance;
    instance.Attach(created);
    if (FAILED(hr) || !instance)
        return hr;
    hr = instance->Connect(iParameters);
    if (FAILED(hr))
        return hr;
    hr = instance->Validate();
    if (FAILED(hr))
        return hr;
    return instance->Disconnect();
}
