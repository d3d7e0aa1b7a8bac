/*
 * Keeps two process-wide maps keyed by physical identifier, one for each side, filled by the
 * setters and read through a shared lookup. An entry stays as first entered until Refresh empties
 * both maps together; a setter does not replace it.
 */
#include <havrel/QexPLMZUvadoFromToService.h>

namespace {

HRESULT Get(const QexUloOHMap<QexUuid, QexPLMID>& map, const QexUuid& physicalId, QexPLMID& out) {
    const QexPLMID* found = map.Find(physicalId);
    // Returning here leaves out untouched.
    if (!found)
        return E_FAIL;
    out = *found;
    return S_OK;
}

} // namespace

QexPLMZUvadoFromToService& QexPLMZUvadoFromToService::s() {
    static QexPLMZUvadoFromToService instance;
    return instance;
}

QexPLMZUvadoFromToService::~QexPLMZUvadoFromToService() {
    Refresh();
}

HRESULT QexPLMZUvadoFromToService::Refresh() {
    _from.RemoveAll();
    _to.RemoveAll();
    return S_OK;
}

HRESULT QexPLMZUvadoFromToService::GetPLMIdFrom(const QexUuid& physicalId, QexPLMID& out) const {
    return Get(_from, physicalId, out);
}

HRESULT QexPLMZUvadoFromToService::GetPLMIdTo(const QexUuid& physicalId, QexPLMID& out) const {
    return Get(_to, physicalId, out);
}

HRESULT QexPLMZUvadoFromToService::SetPLMIdFrom(const QexUuid& physicalId, const QexPLMID& id) {
    // A refused insertion becomes S_FALSE, which still passes SUCCEEDED; a caller that must know
    // whether its identifier was stored has to compare with S_OK.
    return SUCCEEDED(_from.Insert(physicalId, id)) ? S_OK : S_FALSE;
}

HRESULT QexPLMZUvadoFromToService::SetPLMIdTo(const QexUuid& physicalId, const QexPLMID& id) {
    return SUCCEEDED(_to.Insert(physicalId, id)) ? S_OK : S_FALSE;
}

bool QexPLMZUvadoFromToService::IsEmpty() const {
    return _from.IsEmpty() && _to.IsEmpty();
}
