/*
 * Maps between two enumerations whose codes agree from String to Boolean, so a range test and a
 * cast do that part. None has a different code on each side and is translated by name.
 */
#include "QexPLMUloAttrToolbox.h"

HRESULT QexPLMUloAttrToolbox::Convert(AttrTypes type, QexPLMUloAttr& out) {
    // Enum (8) lies above Boolean (5) and is not None, so it ends in E_FAIL.
    if (type >= AttrTypes_String && type <= AttrTypes_Boolean) {
        out = static_cast<QexPLMUloAttr>(type);
        return S_OK;
    }
    if (type == AttrTypes_None) {
        out = QexPLMUloAttr_None;
        return S_OK;
    }
    return E_FAIL;
}

HRESULT QexPLMUloAttrToolbox::Convert(QexPLMUloAttr kind, AttrTypes& out) {
    if (kind >= QexPLMUloAttr_String && kind <= QexPLMUloAttr_Boolean) {
        out = static_cast<AttrTypes>(kind);
        return S_OK;
    }
    if (kind == QexPLMUloAttr_None) {
        out = AttrTypes_None;
        return S_OK;
    }
    return E_FAIL;
}
