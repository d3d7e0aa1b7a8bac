// The path types of a PLM type: the local ones (sub-relationships of its class) and the global ones
// (dictionary path types of its owner types), each recomputed when the connected providers change.
#include <havrel/QexPLMConnectionTools.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMTypeRelationCache.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/QexCheck.h>

// Loads the requested kinds into the relation cache. Each kind has its own done flag and provider
// key, so local and global path types are refreshed independently: if the key goes from "A" to "B"
// and only LocalPaths is asked for, the global part keeps "A" until a call asks for it.
HRESULT QexPLMType::_ComputePathTypeH(QexPLMKindOfPath iKind) {
    QexUnicodeString key;
    HRESULT hr = QexPLMConnectionTools::GetRepoOfAllConnectedProv(key);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    QexPLMTypeRelationCache& cache = RelationCache();
    if ((iKind & LocalPaths) && !(cache._LocalPathTypesDone && key == cache._LocalPathTypesRepoKey)) {
        cache._LocalPathTypesRepoKey = key;
        cache._LocalPathTypesDone = true;
        HQMIDicGenericClass* dicClass = GenericClass();
        if (!dicClass)
            return E_FAIL;
        hr = QexPLMPathTypeHLoader::GetLocalPathTypeH(dicClass, 1, cache._LocalPathTypes);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    if ((iKind & GlobalPaths) && !(cache._GlobalPathTypesDone && key == cache._GlobalPathTypesRepoKey)) {
        cache._GlobalPathTypesRepoKey = key;
        cache._GlobalPathTypesDone = true;
        hr = QexPLMPathTypeHLoader::GetGlobalPathTypeH(_DicMgr, this, 1, key, cache._GlobalPathTypes);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
    }
    return S_OK;
}

HRESULT QexPLMType::GetPathTypeH(const QexUloKeyString& iName, const QexUloKeyString& iRole,
                                 const QexUloKeyString& iSemantics, QexPLMPathTypeH& oPathType) {
    // The caller must pass a handle still in its default state, recognised by its identifier; one
    // already bound is refused with E_INVALIDARG and not overwritten.
    if (!QEX_CHECK(oPathType.GetId() == QexPLMPathTypeH().GetId()))
        return E_INVALIDARG;
    const HRESULT hr = _ComputePathTypeH(AllPaths);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // Name, role and semantics are joined with no separator, so "A", "B" and "C" look up "ABC".
    // The loader's map keys must be built the same way.
    const QexUnicodeString key(iName.GetText().str() + iRole.GetText().str() + iSemantics.GetText().str());
    const QexPLMTypeRelationCache& cache = *_relationCache;
    // A local path type hides a global one with the same key.
    const QexPLMPathTypeH* found = cache._LocalPathTypes.Find(key);
    if (!found)
        found = cache._GlobalPathTypes.Find(key);
    if (!found)
        return E_FAIL;
    oPathType = *found;
    return S_OK;
}

HRESULT QexPLMType::GetPathTypeH(const QexUloKeyString& iName, QexPLMPathTypeH& oPathType) {
    return GetPathTypeH(iName, QexUloKeyString(), QexUloKeyString(), oPathType);
}

// Appends to the caller's array without clearing it, local ones first. Nothing is filtered between
// the two maps, so a key present in both gives two entries.
HRESULT QexPLMType::ListPathTypeH(QexUloArray<QexPLMPathTypeH>& oPathTypes) {
    const HRESULT hr = _ComputePathTypeH(AllPaths);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    for (const auto& [key, handle] : _relationCache->_LocalPathTypes)
        oPathTypes.Append(handle);
    for (const auto& [key, handle] : _relationCache->_GlobalPathTypes)
        oPathTypes.Append(handle);
    return S_OK;
}
