/*
 * Builds handles from identifiers or type objects and resolves them back through the installed
 * resolver. Code that needs the resolver fetches it once and tests the entry it calls, since
 * entries can be null separately. GivePLMType relies on the checks in GetPLMType.
 */
#include <qex/QexPLMTypeH.h>

#include <qex/QexPLMID.h>
#include <qex/QexPLMTypeResolver.h>

QexPLMTypeH::QexPLMTypeH(const QexPLMID& id) {
    QexPLMID_Simple simple;
    if (SUCCEEDED(id.AsSimple(simple))) {
        _typeId = simple.GetTypeId();
        _repository = simple.GetRepositoryName();
    }
}

QexPLMTypeH::QexPLMTypeH(const QexPLMType* type) {
    const QexPLMTypeResolver resolver = QexPLMGetTypeResolver();
    QexPLMTypeId id;
    // TypeIdOf fills a local, so a failing call cannot leave a partly set handle.
    if (type && resolver.TypeIdOf && SUCCEEDED(resolver.TypeIdOf(type, id)))
        _typeId = id;
}

HRESULT QexPLMTypeH::GetPLMTypeId(QexPLMTypeId& out) const {
    out = _typeId;
    return IsNull() ? E_FAIL : S_OK;
}

HRESULT QexPLMTypeH::GetPLMType(QexPLMType** out) const {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    // *out is already null here, so the E_FAIL returns below leave the caller nothing to release.
    if (IsNull())
        return E_FAIL;
    const QexPLMTypeResolver resolver = QexPLMGetTypeResolver();
    if (!resolver.Resolve)
        return E_FAIL;
    return resolver.Resolve(_typeId, _repository, out);
}

QexPLMType* QexPLMTypeH::GivePLMType() const {
    QexPLMType* type = nullptr;
    return SUCCEEDED(GetPLMType(&type)) ? type : nullptr;
}

QexIAdpType* QexPLMTypeH::GetIAdpType() const {
    const QexPLMTypeResolver resolver = QexPLMGetTypeResolver();
    QexIAdpType* adapter = nullptr;
    if (IsNull() || !resolver.AdpTypeOf || FAILED(resolver.AdpTypeOf(_typeId, _repository, &adapter)))
        return nullptr;
    return adapter;
}
