// The type's adapter-layer interfaces: forwarding objects bound to the type through the component
// runtime, and the way back from such an interface to the type behind it.
#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMType.h>
#include <qex/QexFillDictionary.h>
#include <qex/QexIAdpExtType.h>
#include <qex/QexIAdpType.h>
#include <qex/QexPLMRepositoryName.h>

namespace {

// The interface of that identifier asked of the type, typed for the caller.
template <class Adapter> HRESULT Ask(const QexPLMType* type, const GUID& iid, Adapter*& out) {
    void* found = nullptr;
    // Answering an interface changes no state of the type: the count is shared with the new object.
    const HRESULT hr = const_cast<QexPLMType*>(type)->QueryInterface(iid, &found);
    out = SUCCEEDED(hr) ? static_cast<Adapter*>(static_cast<IUnknown*>(found)) : nullptr;
    return hr;
}

// The type of an identifier through the metadata service, then the conversion of the type forms.
template <class Adapter>
HRESULT FromTypeId(const QexPLMTypeId& typeId, Adapter*& out,
                   HRESULT (*fromType)(const QexPLMType*, Adapter*&)) {
    out = nullptr;
    QexIPLMCompMetaDataService* service = nullptr;
    if (FAILED(QexPLMComponentServices::GetMetaDataService(&service)) || !service)
        return E_FAIL;
    QexPLMType* type = nullptr;
    HRESULT hr = service->GetPLMType(typeId, &type, QexPLMRepositoryName::Null, true);
    service->Release();
    if (FAILED(hr) || !type) {
        if (type)
            type->Release();
        return E_FAIL;
    }
    hr = fromType(type, out);
    type->Release();
    return hr;
}

// The implementation object behind an adapter interface, when it is a type.
HRESULT TypeBehind(QexBaseUnknown* adapter, QexPLMType*& out) {
    out = nullptr;
    if (!adapter)
        return E_INVALIDARG;
    QexBaseUnknown* impl = adapter->GetImpl(0);
    // Another object may stand behind an interface of this name: only a type is handed out as one.
    if (!impl || !impl->IsAKindOf("QexPLMType"))
        return E_FAIL;
    out = static_cast<QexPLMType*>(impl);
    out->AddRef();
    return S_OK;
}

} // namespace

HRESULT QexPLMType::QueryInterface(const GUID& iid, void** out) {
    const HRESULT hr = QexPLMBaseObject::QueryInterface(iid, out);
    if (hr != E_NOINTERFACE)
        return hr;
    if (IUnknown* bound = QexFillDictionary::CreateBound(this, iid)) {
        *out = bound;
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT QexPLMType::GetAdpTypeFromPLMType(const QexPLMType* iType, QexIAdpType*& oAdpType) {
    oAdpType = nullptr;
    if (!iType)
        return E_INVALIDARG;
    return Ask(iType, IID_QexIAdpType, oAdpType);
}

HRESULT QexPLMType::GetAdpExtTypeFromPLMType(const QexPLMType* iType, QexIAdpExtType*& oAdpExtType) {
    oAdpExtType = nullptr;
    if (!iType)
        return E_INVALIDARG;
    // The extension answer fills the type's cache: logically constant.
    if (const_cast<QexPLMType*>(iType)->IsExtension(nullptr) != S_OK)
        return E_FAIL;
    return Ask(iType, IID_QexIAdpExtType, oAdpExtType);
}

HRESULT QexPLMType::GetAdpTypeFromPLMTypeId(const QexPLMTypeId& iTypeId, QexIAdpType*& oAdpType) {
    return FromTypeId(iTypeId, oAdpType, &GetAdpTypeFromPLMType);
}

HRESULT QexPLMType::GetAdpExtTypeFromPLMTypeId(const QexPLMTypeId& iTypeId, QexIAdpExtType*& oAdpExtType) {
    return FromTypeId(iTypeId, oAdpExtType, &GetAdpExtTypeFromPLMType);
}

HRESULT QexPLMType::GetPLMTypeFromAdpType(QexIAdpType* iAdpType, QexPLMType*& oType) {
    return TypeBehind(iAdpType, oType);
}

HRESULT QexPLMType::GetPLMTypeFromAdpExtType(QexIAdpExtType* iAdpExtType, QexPLMType*& oType) {
    return TypeBehind(iAdpExtType, oType);
}
