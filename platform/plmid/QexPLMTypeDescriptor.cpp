/*
 * Answers questions about a type from its handle. Name and package come straight from the
 * identifier; kind and IRPC questions go to the installed dictionary hooks when the identifier
 * cannot settle them. Each question copies the hooks before calling, so a replacement affects
 * later questions only.
 */
#include <qex/QexPLMTypeDescriptor.h>

#include <qex/QexPLMHookSlot.h>
#include <qex/QexUnicodeString.h>

namespace {

QexPLMHookSlot<QexPLMTypeDictionaryHooks>& TheInstalled() {
    static QexPLMHookSlot<QexPLMTypeDictionaryHooks> installed;
    return installed;
}

} // namespace

QexPLMTypeDictionaryHooks QexPLMInstallTypeDictionaryHooks(const QexPLMTypeDictionaryHooks& hooks) {
    return TheInstalled().Exchange(hooks);
}

HRESULT QexPLMTypeDescriptor::GetTypeName(QexUnicodeString& out) const {
    QexPLMTypeId id;
    const HRESULT hr = _type.GetPLMTypeId(id);
    // Runs on failure too: the handle then gave a null identifier, so out is emptied.
    out = QexUnicodeString(id.GetName());
    return hr;
}

HRESULT QexPLMTypeDescriptor::GetPackageName(QexUnicodeString& out) const {
    QexPLMTypeId id;
    // The result can be ignored: a null type leaves id null, and GetNames then fails itself.
    _type.GetPLMTypeId(id);
    QexUnicodeString name, modeler;
    return id.GetNames(name, modeler, out);
}

HRESULT QexPLMTypeDescriptor::IsKindOf(const QexPLMTypeH& other) const {
    QexPLMTypeId otherId;
    if (FAILED(other.GetPLMTypeId(otherId)))
        return S_FALSE;
    // Only the name goes on; the other type's repository and classification play no part.
    return IsKindOf(otherId.GetName());
}

HRESULT QexPLMTypeDescriptor::IsKindOf(std::string_view dictionaryTypeName) const {
    QexPLMTypeId id;
    if (FAILED(_type.GetPLMTypeId(id)) || dictionaryTypeName.empty())
        return S_FALSE;
    if (id.GetName() == dictionaryTypeName)
        return S_OK;
    const QexPLMTypeDictionaryHooks hooks = TheInstalled().Get();
    return hooks.IsKindOf ? hooks.IsKindOf(id, _type.GetRepositoryName(), dictionaryTypeName) : E_FAIL;
}

HRESULT QexPLMTypeDescriptor::IsIRPCType() const {
    QexPLMTypeId id;
    if (FAILED(_type.GetPLMTypeId(id)))
        return E_FAIL;
    const QexPLMTypeDictionaryHooks hooks = TheInstalled().Get();
    return hooks.IsIRPCType ? hooks.IsIRPCType(id, _type.GetRepositoryName()) : E_FAIL;
}
