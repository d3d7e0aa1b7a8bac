/*
 * Classifies a VARIANT by its type code and translates the result to and from attribute types and
 * kinds. A single value is decided by its code alone; an array is unpacked into a temporary table
 * whose elements must agree. The translations are arithmetic on VariantType: singles are 0 to 5
 * and their arrays follow in the same order 6 higher, so the enumeration and both lookup tables
 * must keep one order.
 */
#include "QexPLMVariantTypeHelpers.h"

#include <qex/QexCheck.h>
#include <qex/QexVariantArrays.h>

HRESULT QexPLMVariantTypeHelpers::GetVariantType(const tagVARIANT& v, VariantType& type) {
    if (QexVariantIsArray(v.vt)) {
        const HRESULT hr = _GetTypeOfArray(v, type);
        QEX_CHECK(SUCCEEDED(hr));
        return hr;
    }
    // Widths are merged: 16-bit, 32-bit and unsigned byte integers all become Int. An unknown
    // single code is no error but NotRecognised with S_OK.
    switch (v.vt) {
    case VT_I2:
    case VT_I4:
    case VT_UI1:
        type = Int;
        break;
    case VT_R4:
    case VT_R8:
        type = Double;
        break;
    case VT_DATE:
        type = Time;
        break;
    case VT_BSTR:
        type = String;
        break;
    case VT_BOOL:
        type = Boolean;
        break;
    case VT_BINARY:
        type = Binary;
        break;
    default:
        type = NotRecognised;
        break;
    }
    return S_OK;
}

HRESULT QexPLMVariantTypeHelpers::GetVariantType(const tagVARIANT& v, AttrTypes& type, unsigned char& multi) {
    // The starting value matters: if the call succeeds without writing a kind, the result is
    // AttrTypes_None with multi 0.
    VariantType vt = NotRecognised;
    const HRESULT hr = GetVariantType(v, vt);
    if (FAILED(hr))
        return hr;
    static constexpr AttrTypes kTypes[] = {AttrTypes_String, AttrTypes_Integer, AttrTypes_Double,
                                           AttrTypes_Date,   AttrTypes_Boolean, AttrTypes_Binary};
    if (vt <= Binary) {
        type = kTypes[vt];
        multi = 0;
    } else if (vt <= ArrayOfBinary) {
        // ArrayOfDouble is 8, and 8 - 6 = 2 selects AttrTypes_Double.
        type = kTypes[vt - ArrayOfString];
        multi = 1;
    } else {
        type = AttrTypes_None;
        multi = vt == ArrayOfOther ? 1 : 0;
    }
    return S_OK;
}

HRESULT QexPLMVariantTypeHelpers::Convert(VariantType type, QexPLMUloAttr& kind, unsigned char& multi) {
    static constexpr QexPLMUloAttr kKinds[] = {QexPLMUloAttr_String,  QexPLMUloAttr_Integer,
                                               QexPLMUloAttr_Double,  QexPLMUloAttr_Date,
                                               QexPLMUloAttr_Boolean, QexPLMUloAttr_Binary};
    if (type >= String && type <= Binary) {
        kind = kKinds[type];
        multi = 0;
    } else if (type >= ArrayOfString && type <= ArrayOfBinary) {
        kind = kKinds[type - ArrayOfString];
        multi = 1;
    } else {
        kind = QexPLMUloAttr_None;
        multi = type == ArrayOfOther ? 1 : 0;
    }
    return S_OK;
}

namespace {
// Takes an int so that both attribute types and attribute kinds can be passed. On false, out is
// not written.
bool SingleOf(int shape, QexPLMVariantTypeHelpers::VariantType& out) {
    using T = QexPLMVariantTypeHelpers;
    switch (shape) {
    case AttrTypes_String:
        out = T::String;
        return true;
    case AttrTypes_Integer:
        out = T::Int;
        return true;
    case AttrTypes_Binary:
        out = T::Binary;
        return true;
    case AttrTypes_Double:
        out = T::Double;
        return true;
    case AttrTypes_Date:
        out = T::Time;
        return true;
    case AttrTypes_Boolean:
        out = T::Boolean;
        return true;
    default:
        return false;
    }
}
} // namespace

HRESULT QexPLMVariantTypeHelpers::Convert(AttrTypes& type, unsigned char multi, VariantType& out) {
    VariantType single = NotRecognised;
    if (SingleOf(type, single))
        out = static_cast<VariantType>(single + (multi ? ArrayOfString : 0));
    return S_OK;
}

HRESULT QexPLMVariantTypeHelpers::Convert(QexPLMUloAttr& kind, unsigned char multi, VariantType& out) {
    // Kinds 0 to 5 carry the attribute type codes.
    VariantType single = NotRecognised;
    // The range is tested first, so a higher kind is never matched against an attribute type code.
    if (!QEX_CHECK(kind <= QexPLMUloAttr_Boolean && SingleOf(kind, single)))
        return E_FAIL;
    out = static_cast<VariantType>(single + (multi ? ArrayOfString : 0));
    return S_OK;
}

HRESULT QexPLMVariantTypeHelpers::_GetTypeOfArray(const tagVARIANT& v, VariantType& type) {
    if (!QEX_CHECK(QexVariantIsArray(v.vt)))
        return E_UNEXPECTED;
    // Without an element there is no code to judge by, so a null array and an empty one are both
    // ArrayOfOther.
    if (!v.parray || v.parray->count == 0) {
        type = ArrayOfOther;
        return S_OK;
    }
    tagVARIANT* tab = nullptr;
    int count = 0;
    if (FAILED(ConvertToVariantArray(v.parray, tab, count)))
        return S_OK;
    const unsigned short first = tab[0].vt;
    bool same = true;
    for (int i = 1; i < count; ++i)
        same = same && tab[i].vt == first;
    // The table is released before the mismatch is reported, so no path out of the check leaks it;
    // first was copied out beforehand.
    QexVariantClearTab(tab, count, false);
    delete[] tab;
    if (!QEX_CHECK(same))
        return E_UNEXPECTED;
    return _ArrayConvert(first, type);
}

HRESULT QexPLMVariantTypeHelpers::_ArrayConvert(unsigned short elementCode, VariantType& type) {
    switch (elementCode) {
    case VT_I4:
    case VT_I2:
    case VT_UI1:
        type = ArrayOfInt;
        return S_OK;
    case VT_R8:
    case VT_R4:
        type = ArrayOfDouble;
        return S_OK;
    case VT_DATE:
        type = ArrayOfTime;
        return S_OK;
    case VT_BSTR:
        type = ArrayOfString;
        return S_OK;
    case VT_BOOL:
        type = ArrayOfBoolean;
        return S_OK;
    // Binaries are recognised here by VT_VARIANT elements, not by the VT_BINARY code of a single
    // value. An element code without a case is an error, unlike an unknown single code.
    case VT_VARIANT:
        type = ArrayOfBinary;
        return S_OK;
    default:
        return E_FAIL;
    }
}
