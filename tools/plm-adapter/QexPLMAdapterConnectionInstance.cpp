#include <qex/QexPLMAdapterConnectionInstance.h>

#include <qex/QexPLMAdapterWorld.h>

QexPLMAdapterConnectionInstance::QexPLMAdapterConnectionInstance(
    int number, const QexPLMAdapterTesting::Connection& connection)
    : _name("Instance#" + std::to_string(number)), _repository(connection.repository),
      _connected(connection.connected), _parameters(QexPLMAdapterWorld::MakeParameters(connection)) {}

bool QexPLMAdapterConnectionInstance::Connected() const {
    std::lock_guard lock(_mutex);
    return _connected;
}

std::optional<HRESULT> QexPLMAdapterConnectionInstance::Called(const char* operation) const {
    QexPLMAdapterWorld& world = QexPLMAdapterWorld::Get();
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
    std::lock_guard lock(_mutex);
    if (_parameters) {
        _parameters->AddRef();
        *oParameters = _parameters.Get();
    }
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
    _connected = false;
    return S_OK;
}
