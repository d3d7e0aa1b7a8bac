/*
 * Answers its own identifier with an added reference, which the caller releases; a null output or
 * another identifier goes to the base.
 */
#include "QexPLMUloSemanticRelationHolder.h"

const GUID IID_QexPLMUloSemanticRelationHolder = {
    0xD418FCB6, 0x63CF, 0x4E40, {0x90, 0xFE, 0x71, 0xCE, 0x6D, 0x14, 0x25, 0x1F}};

HRESULT QexPLMUloSemanticRelationHolder::QueryInterface(const GUID& iid, void** out) {
    if (out && iid == IID_QexPLMUloSemanticRelationHolder) {
        AddRef();
        *out = this;
        return S_OK;
    }
    return QexUloSharable::QueryInterface(iid, out);
}
