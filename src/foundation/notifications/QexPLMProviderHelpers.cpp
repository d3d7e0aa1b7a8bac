/*
 * Gets the provider manager from the connection service and passes the request on to it.
 */
#include <havrel/QexPLMProviderHelpers.h>

#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexIPLMProviderMgr.h>
#include <havrel/QexPLMComponentServices.h>
#include <qex/QexUloSR.h>

HRESULT QexPLMProviderHelpers::GetProviderDesc(QexPLMRepositoryName repository,
                                               QexUnicodeString* providerName,
                                               QexIPLMProviderDesc** description) {
    QexUloSR<QexIPLMProviderMgr> manager;
    {
        // The service is released at the end of this block, before the manager is called.
        const QexUloSR<QexIPLMCompConnectionService> service =
            QexPLMComponentServices::GetConnectionService();
        if (!service)
            return E_FAIL;
        void* found = nullptr;
        if (FAILED(service->QueryInterface(IID_QexIPLMProviderMgr, &found)) || !found)
            return E_FAIL;
        // Attach takes over the reference that QueryInterface returned, so none is added here.
        manager.Attach(static_cast<QexIPLMProviderMgr*>(found));
    }
    return manager->GetProviderDesc(repository, providerName, description);
}
