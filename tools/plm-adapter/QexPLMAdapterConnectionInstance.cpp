#include <qex/QexPLMAdapterConnectionInstance.h>

#include <havrel/QexPLMResolutionKey.h>
#include <qex/QexBinary.h>
#include <qex/QexPLMAdapterWorld.h>

// The number makes the name unique in the trace: 3 gives "Instance#3".
QexPLMAdapterConnectionInstance::QexPLMAdapterConnectionInstance(
    int number, const QexPLMAdapterTesting::Connection& connection)
    : _name("Instance#" + std::to_string(number)), _repository(connection.repository),
      _connected(connection.connected), _parameters(QexPLMAdapterWorld::MakeParameters(connection)),
      _identifier(connection.identifier), _ready(connection.ready), _resolutionKey(connection.resolutionKey) {
}

bool QexPLMAdapterConnectionInstance::Connected() const {
    std::lock_guard lock(_mutex);
    return _connected;
}

std::optional<HRESULT> QexPLMAdapterConnectionInstance::Called(const char* operation) const {
    QexPLMAdapterWorld& world = QexPLMAdapterWorld::Get();
    // The name is part of the lookup too, so an answer injected for "Instance#2.Connect" leaves
    // the other instances alone.
    const std::string call = _name + "." + operation;
    world.Record(call);
    return world.Injected(call);
}

HRESULT QexPLMAdapterConnectionInstance::QueryInterface(const GUID& iid, void** out) {
    if (out && iid == IID_QexIPLMCompContentMngtInstance) {
        AddRef();
        *out = static_cast<QexIPLMCompContentMngtInstance*>(&_content);
        return S_OK;
    }
    return QexIPLMCompConnectionInstanceNotImpl::QueryInterface(iid, out);
}

HRESULT QexPLMAdapterConnectionInstance::GetType(QexPLMRepositoryName* oRepository) {
    // Recorded before the null check, unlike GetIdentifier, so a call with a null pointer still
    // shows in the trace.
    if (const auto injected = Called("GetType"))
        return *injected;
    if (!oRepository)
        return E_INVALIDARG;
    *oRepository = _repository;
    return S_OK;
}

HRESULT QexPLMAdapterConnectionInstance::GetConnectionParameters(QexPLMConnectionParameters** oParameters) {
    if (!oParameters)
        return E_INVALIDARG;
    *oParameters = nullptr;
    if (const auto injected = Called("GetConnectionParameters"))
        return *injected;
    // Taken after Called, so the mutex is not held while the world is used. The reference must be
    // added under it, or a Connect on another thread could replace the parameters in between.
    std::lock_guard lock(_mutex);
    if (_parameters) {
        _parameters->AddRef();
        *oParameters = _parameters.Get();
    }
    // Having no parameters is a success too: the caller gets S_OK with a null pointer.
    return S_OK;
}

HRESULT QexPLMAdapterConnectionInstance::Connect(QexPLMConnectionParameters* iParameters) {
    if (const auto injected = Called("Connect"))
        return *injected;
    std::lock_guard lock(_mutex);
    _parameters = iParameters;
    _connected = true;
    return S_OK;
}

HRESULT QexPLMAdapterConnectionInstance::IsConnected() {
    std::lock_guard lock(_mutex);
    // S_FALSE passes SUCCEEDED, so callers must compare with S_OK.
    return _connected ? S_OK : S_FALSE;
}

HRESULT QexPLMAdapterConnectionInstance::Validate() {
    if (const auto injected = Called("Validate"))
        return *injected;
    return S_OK;
}

HRESULT QexPLMAdapterConnectionInstance::Disconnect() {
    if (const auto injected = Called("Disconnect"))
        return *injected;
    std::lock_guard lock(_mutex);
    // The parameters are kept, so they can still be read after disconnecting.
    _connected = false;
    return S_OK;
}

HRESULT QexPLMAdapterConnectionInstance::GetIdentifier(QexBinary** oIdentifier) {
    if (!oIdentifier)
        return E_INVALIDARG;
    *oIdentifier = nullptr;
    if (const auto injected = Called("GetIdentifier"))
        return *injected;
    // An empty identifier gives S_OK and leaves the pointer null.
    if (!_identifier.empty())
        *oIdentifier = new QexBinary(_identifier.data(), _identifier.size());
    return S_OK;
}

HRESULT QexPLMAdapterConnectionInstance::IsReady() {
    if (const auto injected = Called("IsReady"))
        return *injected;
    return _ready ? S_OK : S_FALSE;
}

HRESULT QexPLMAdapterConnectionInstance::Content::GetResolutionKey(QexPLMResolutionKey& ioKey) {
    if (const auto injected = _instance.Called("GetResolutionKey"))
        return *injected;
    // Adds to the caller's key, with the commit references before the sub-keys, each in the order
    // described.
    for (const auto& [iteration, branch, repository] : _instance._resolutionKey.extension)
        ioKey.AddExtensionCommitReference(QexUnicodeString(iteration), QexUnicodeString(branch),
                                          QexUnicodeString(repository));
    // The described type is converted to the enum without a range check.
    for (const auto& [type, value, branch] : _instance._resolutionKey.intension)
        ioKey.AddIntensionSubKey(static_cast<QexPLMResolutionKeyNameSpace::tagType>(type),
                                 QexUnicodeString(value), QexUnicodeString(branch));
    return S_OK;
}
