/*
 * Answers the provider descriptor itself and hands out two embedded parts, connection and
 * metadata, through QueryInterface; both count references on the provider, so holding a part keeps
 * the whole object alive. Calls that a test can make fail build a text key from the repository
 * name and look it up in the shared world. Connect and the metadata calls also record themselves
 * there, before that lookup.
 */
#include <qex/QexPLMAdapterProvider.h>

#include <qex/QexPLMAdapterTypeRegistry.h>
#include <qex/QexPLMAdapterWorld.h>

QexPLMAdapterProvider::QexPLMAdapterProvider(const QexPLMAdapterTesting::Connection& connection,
                                             bool hasConnection)
    : _repository(connection.repository), _hasConnection(hasConnection), _connection(*this, connection) {}

HRESULT QexPLMAdapterProvider::QueryInterface(const GUID& iid, void** out) {
    if (out && iid == IID_QexIPLMProviderConnection) {
        *out = nullptr;
        // The connection part is built in any case; this flag only decides whether it can be
        // reached, and out is already null on refusal.
        if (!_hasConnection)
            return E_NOINTERFACE;
        AddRef();
        *out = static_cast<QexIPLMProviderConnection*>(&_connection);
        return S_OK;
    }
    if (out && iid == IID_QexIPLMMetaData) {
        AddRef();
        *out = static_cast<QexIPLMMetaData*>(&_metaData);
        return S_OK;
    }
    return QexIPLMProviderDescNotImpl::QueryInterface(iid, out);
}

HRESULT QexPLMAdapterProvider::GetRepository(QexPLMRepositoryName& oRepository) {
    oRepository = _repository;
    return S_OK;
}

HRESULT QexPLMAdapterProvider::GetRepositoryName(QexPLMRepositoryName* oRepository) {
    const std::string call = "Provider(" + _repository.str() + ").GetRepositoryName";
    // This call is looked up but not recorded, and an injected result wins even over the null
    // check below.
    if (const auto injected = QexPLMAdapterWorld::Get().Injected(call))
        return *injected;
    if (!oRepository)
        return E_INVALIDARG;
    *oRepository = _repository;
    return S_OK;
}

QexPLMAdapterProvider::Connection::Connection(QexPLMAdapterProvider& owner,
                                              const QexPLMAdapterTesting::Connection& connection)
    : QexPLMAdapterPart(owner), _repository(connection.repository), _connected(connection.connected),
      _parameters(QexPLMAdapterWorld::MakeParameters(connection)) {}

HRESULT QexPLMAdapterProvider::Connection::GetConnectionParameters(QexPLMConnectionParameters** oParameters) {
    if (!oParameters)
        return E_INVALIDARG;
    *oParameters = _parameters.Get();
    // A description without parameters gives S_OK with a null out, so the caller has to test the
    // pointer too.
    if (*oParameters)
        (*oParameters)->AddRef();
    return S_OK;
}

HRESULT QexPLMAdapterProvider::Connection::IsConnected() {
    // The state is fixed at construction; Connect does not change it.
    return _connected ? S_OK : S_FALSE;
}

HRESULT QexPLMAdapterProvider::Connection::Connect() {
    const std::string call = "Provider(" + _repository + ").Connect";
    QexPLMAdapterWorld::Get().Record(call);
    if (const auto injected = QexPLMAdapterWorld::Get().Injected(call))
        return *injected;
    return S_OK;
}

std::string QexPLMAdapterProvider::MetaData::Name() const {
    // The downcast holds because the constructor accepts only a QexPLMAdapterProvider as owner.
    return "Provider(" + static_cast<const QexPLMAdapterProvider&>(_owner)._repository.str() + ").";
}

HRESULT QexPLMAdapterProvider::MetaData::SwitchSecurityContext(QexPLMType*) {
    const std::string call = Name() + "SwitchSecurityContext";
    QexPLMAdapterWorld::Get().Record(call);
    return QexPLMAdapterWorld::Get().Injected(call).value_or(S_OK);
}

HRESULT QexPLMAdapterProvider::MetaData::BuildMaskForPackage(const QexUnicodeString& iPackage) {
    const std::string call = Name() + "BuildMaskForPackage";
    // The record carries the package but the lookup key does not: for repository R1,
    // "Provider(R1).BuildMaskForPackage" injects one result for all packages.
    QexPLMAdapterWorld::Get().Record(call + "(" + iPackage.str() + ")");
    return QexPLMAdapterWorld::Get().Injected(call).value_or(S_OK);
}

HRESULT QexPLMAdapterProvider::MetaData::GetDomain(const QexString& iPackage, QexPLMDomain** oDomain) {
    // A null out is refused before anything is recorded.
    if (!oDomain)
        return E_INVALIDARG;
    *oDomain = nullptr;
    const std::string call = Name() + "GetDomain";
    QexPLMAdapterWorld::Get().Record(call + "(" + iPackage.str() + ")");
    if (const auto injected = QexPLMAdapterWorld::Get().Injected(call))
        return *injected;
    // Loads the domain if needed; an unknown package still gives S_OK, with out null.
    return QexPLMAdapterTypeRegistry::Get().Domain(iPackage.str(), true, oDomain);
}
