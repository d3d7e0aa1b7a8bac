/*
 * Lets HolderAt get from a bare IUnknown back to this holder; each match adds a reference the
 * caller must release.
 */
#include "QexPLMUloPLMIDHolder.h"

const GUID IID_QexPLMUloPLMIDHolder = {
    0xC3E0E02A, 0x4213, 0x474E, {0xA2, 0xD2, 0x2F, 0xED, 0x44, 0x1A, 0xD1, 0xF7}};

HRESULT QexPLMUloPLMIDHolder::QueryInterface(const GUID& iid, void** out) {
    if (out && iid == IID_QexPLMUloPLMIDHolder) {
        AddRef();
        *out = this;
        return S_OK;
    }
    return QexUloSharable::QueryInterface(iid, out);
}
