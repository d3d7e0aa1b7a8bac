/*
 * Recognises a type identifier holder behind a plain interface pointer, each match costing the
 * caller one Release.
 */
#include "QexPLMUloTypeIdHolder.h"

const GUID IID_QexPLMUloTypeIdHolder = {
    0xEC7044CB, 0xD1AE, 0x492A, {0xB7, 0x53, 0xE3, 0xBD, 0x10, 0x3A, 0xBD, 0x51}};

HRESULT QexPLMUloTypeIdHolder::QueryInterface(const GUID& iid, void** out) {
    if (out && iid == IID_QexPLMUloTypeIdHolder) {
        AddRef();
        *out = this;
        return S_OK;
    }
    return QexUloSharable::QueryInterface(iid, out);
}
