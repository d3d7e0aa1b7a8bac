/*
 * Supplies the neutral body of an expand result handler: identity lookup plus callbacks that
 * refuse their event. QueryInterface settles its own identifier here and passes the others on to
 * the parent interface, while the callbacks keep no state and touch none of their arguments.
 */
#include <havrel/QexPLMExpandResultHandlerExtendedAdapter.h>

HRESULT QexPLMExpandResultHandlerExtendedAdapter::QueryInterface(const GUID& iid, void** out) {
    // A null out pointer also takes the parent's path, so the store below never writes through
    // null.
    if (out && iid == IID_QexIPLMExpandResultHandlerExtended) {
        // The reference is counted for the caller, who has to release the pointer received.
        AddRef();
        *out = static_cast<QexIPLMExpandResultHandlerExtended*>(this);
        return S_OK;
    }
    return QexIPLMExpandResultHandlerExtended::QueryInterface(iid, out);
}

HRESULT QexPLMExpandResultHandlerExtendedAdapter::StartResult(int) {
    return E_NOTIMPL;
}
HRESULT QexPLMExpandResultHandlerExtendedAdapter::EndResult(int) {
    return E_NOTIMPL;
}
HRESULT QexPLMExpandResultHandlerExtendedAdapter::StartPath(int) {
    return E_NOTIMPL;
}
HRESULT QexPLMExpandResultHandlerExtendedAdapter::EndPath() {
    return E_NOTIMPL;
}
HRESULT QexPLMExpandResultHandlerExtendedAdapter::StartBlock() {
    return E_NOTIMPL;
}
HRESULT QexPLMExpandResultHandlerExtendedAdapter::EndBlock(int) {
    return E_NOTIMPL;
}
// The record is neither read nor kept, so no reference to it is taken.
HRESULT QexPLMExpandResultHandlerExtendedAdapter::Record(QexIPLMRecordRead*, unsigned char) {
    return E_NOTIMPL;
}
HRESULT QexPLMExpandResultHandlerExtendedAdapter::BrokenRecord(QexIPLMRecordRead*) {
    return E_NOTIMPL;
}
HRESULT QexPLMExpandResultHandlerExtendedAdapter::SRCrossed(const QexPLMID&, const QexPLMSemanticRelation&) {
    return E_NOTIMPL;
}
HRESULT QexPLMExpandResultHandlerExtendedAdapter::GlobalReport(QexIPLMError*) {
    return E_NOTIMPL;
}
