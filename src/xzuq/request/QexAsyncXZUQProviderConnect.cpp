/*
 * Reaches the private interface of a provider connection through QueryInterface and returns what
 * its connect gives.
 */
#include <havrel/QexAsyncXZUQProviderConnect.h>

#include <qex/QexUloSR.h>

#include <havrel/QexIPLMProviderConnectionPrivate.h>

HRESULT QexAsyncXZUQProviderConnect::Connect(QexIPLMProviderConnection* iConnection) {
    if (!iConnection)
        return E_FAIL;
    void* asked = nullptr;
    iConnection->QueryInterface(IID_QexIPLMProviderConnectionPrivate, &asked);
    QexUloSR<QexIPLMProviderConnectionPrivate> connection;
    // Attach takes over the reference QueryInterface handed out, which is released on return.
    connection.Attach(static_cast<QexIPLMProviderConnectionPrivate*>(asked));
    if (!connection)
        return E_FAIL;
    return connection->Connect();
}
