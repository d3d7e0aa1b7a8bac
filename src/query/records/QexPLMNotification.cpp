/*
 * Carries a provider connection and an operation code to whoever receives the notification. The
 * provider id and repository name are not stored: each getter asks the connection for its
 * descriptor, reads the value and releases the descriptor again. The notification's own reference
 * on the connection makes these late lookups possible after the sender has let go of it.
 */
#include "QexPLMNotification.h"

#include <havrel/QexIPLMProviderConnection.h>
#include <havrel/QexIPLMProviderDesc.h>

namespace {
// The connection's provider descriptor with one reference, or null with the query's code.
HRESULT Descriptor(QexIPLMProviderConnection* connection, QexIPLMProviderDesc*& out) {
    // Cleared first, so a failed query leaves null and the caller has nothing to release.
    out = nullptr;
    void* found = nullptr;
    const HRESULT hr = connection->QueryInterface(IID_QexIPLMProviderDesc, &found);
    if (SUCCEEDED(hr))
        out = static_cast<QexIPLMProviderDesc*>(found);
    return hr;
}
} // namespace

QexPLMNotification::QexPLMNotification(QexIPLMProviderConnection* connection, QexPLMNotifOperation operation)
    : QexNotification(0), _connection(connection), _operation(operation) {
    // Released in the destructor; a null connection is accepted, and then only GetOperation can
    // succeed.
    if (_connection)
        _connection->AddRef();
}

QexPLMNotification::~QexPLMNotification() {
    if (_connection)
        _connection->Release();
}

HRESULT QexPLMNotification::GetOperation(QexPLMNotifOperation* operation) const {
    if (!operation)
        return E_FAIL;
    *operation = _operation;
    return S_OK;
}

HRESULT QexPLMNotification::GetInstanceId(QexUnicodeString** id) const {
    // A non-null *id is refused because writing a new text over it would lose the old one.
    if (!id || *id)
        return E_INVALIDARG;
    if (!_connection)
        return E_FAIL;
    QexIPLMProviderDesc* descriptor = nullptr;
    HRESULT hr = Descriptor(_connection, descriptor);
    if (FAILED(hr) || !descriptor)
        return hr;
    hr = descriptor->GetProviderId(id);
    // Released whether or not the read succeeded; the read's code is kept in hr and returned
    // afterwards.
    descriptor->Release();
    return hr;
}

HRESULT QexPLMNotification::GetRepositoryName(QexPLMRepositoryName* name) const {
    if (!name)
        return E_INVALIDARG;
    if (!_connection)
        return E_FAIL;
    QexIPLMProviderDesc* descriptor = nullptr;
    HRESULT hr = Descriptor(_connection, descriptor);
    if (FAILED(hr) || !descriptor)
        return hr;
    hr = descriptor->GetRepositoryName(name);
    // Gives back the reference that QueryInterface handed over, also when reading the name failed.
    descriptor->Release();
    return hr;
}
