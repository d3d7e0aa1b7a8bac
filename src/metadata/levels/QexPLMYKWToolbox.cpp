/*
 * Keeps one shared reference type in s_reference and hands it out by type id.
 * CreateYKWReferenceType must run, or a type be set, before a lookup can succeed;
 * ReleaseYKWReferenceType drops it again.
 */
#include <havrel/QexPLMYKWToolbox.h>

#include <utility>

#include <havrel/QexPLMType.h>

namespace {

QexPLMType* s_reference = nullptr; // one reference

} // namespace

const QexPLMTypeId QexPLMYKWToolbox::gYKWRefTypeID("PLMCoreReference", "YKWDomain", "");
const QexPLMTypeId QexPLMYKWToolbox::gYKWRefTypeID_NT(QexPLMTypeId_ClassifAny, "NormalType");
const QexPLMTypeId QexPLMYKWToolbox::gYKWRepRefTypeID("PLMCoreRepReference", "YKWDomain", "");
const QexPLMTypeId QexPLMYKWToolbox::gYKWRepRefTypeID_NT(QexPLMTypeId_ClassifAny, "RepRefType");

HRESULT QexPLMYKWToolbox::CreateYKWReferenceType(const char* iName) {
    const QexString name(iName);
    QexPLMType* type = new QexPLMType(gYKWRefTypeID, &name, nullptr);
    _SetYKWReferenceType(type);
    type->Release(); // the toolbox holds its own
    return S_OK;
}

HRESULT QexPLMYKWToolbox::GetYKWReferenceTypeId(QexPLMTypeId& oTypeId) {
    oTypeId = gYKWRefTypeID;
    return S_OK;
}

HRESULT QexPLMYKWToolbox::ReleaseYKWReferenceType() {
    // The pointer is cleared before the release, so a second call finds null and does nothing.
    if (QexPLMType* held = std::exchange(s_reference, nullptr))
        held->Release();
    return S_OK;
}

HRESULT QexPLMYKWToolbox::_GetYKWTypeFromTypeId(const QexPLMTypeId& iTypeId, QexPLMType** oType) {
    // Either reference id leads to the same held type; the RepRef ids get E_FAIL.
    if (!(iTypeId == gYKWRefTypeID) && !(iTypeId == gYKWRefTypeID_NT))
        return E_FAIL;
    // S_FALSE counts as success but leaves *oType untouched, so callers must compare with S_OK.
    if (!s_reference)
        return S_FALSE;
    if (!oType)
        return E_INVALIDARG;
    s_reference->AddRef();
    *oType = s_reference;
    return S_OK;
}

HRESULT QexPLMYKWToolbox::_SetYKWReferenceType(QexPLMType* iType) {
    // Added before the old one is released, so setting the held type again is harmless; null just
    // clears it.
    if (iType)
        iType->AddRef();
    if (QexPLMType* held = std::exchange(s_reference, iType))
        held->Release();
    return S_OK;
}
