// Classification of any-values by attribute type and by attribute kind, sizes and typed empty values.
#include <havrel/QexPLMUloAttrToolbox.h>
#include <qex/QexCheck.h>
#include <qex/QexIVDUloHelpers.h>
#include <qex/QexOxDevActivation.h>

#include "QexPLMUloHelpers.h"
#include "QexPLMUloHelpersPrivate.h"
#include "QexPLMUloPLMIDHolder.h"
#include "QexPLMUloTypeIdHolder.h"

namespace {

// The switch is asked again on each call instead of being cached, and its integer answer is
// reduced to a bool.
bool SwitchOn() {
    return QexOxDevActivation::IsAttrWithoutDfltOfDfltSupported() != 0;
}

// What a value without typed content answers.
HRESULT NoTypedContent() {
    // Both answers come with a type or kind already filled in, so a caller that needs to spot an
    // empty value must compare the code itself and not just test for failure.
    return SwitchOn() ? S_QEX_EMPTY_VALUE : S_OK;
}

// Gives the element kind that declares a type on an empty value, the reverse of the switch in
// _GetEmptyType. These are not the kinds of filled values: a filled date has kind Time and a
// filled enumeration has kind Reference, while here they map to Date and Enum. A type without a
// case gives Unset, that is, no declared type.
QexUloKind KindOfType(AttrTypes type) {
    switch (type) {
    case AttrTypes_String:
        return QexUloKind_String;
    case AttrTypes_Integer:
        return QexUloKind_Integer;
    case AttrTypes_Double:
        return QexUloKind_Double;
    case AttrTypes_Boolean:
        return QexUloKind_Boolean;
    case AttrTypes_Date:
        return QexUloKind_Date;
    case AttrTypes_Enum:
        return QexUloKind_Enum;
    case AttrTypes_Binary:
        return QexUloKind_Binary;
    default:
        return QexUloKind_Unset;
    }
}

// Whether the interface pointer of a value answers a holder's identifier.
bool Answers(const QexUloAny& any, const GUID& iid, HRESULT& hr) {
    // Two results come back: the bool says whether the interface is supported, and hr says whether
    // the question could be asked at all. False with S_OK means a clear no, while false with
    // E_FAIL means there was no pointer to ask.
    IUnknown* pointer = nullptr;
    hr = any.GetInterface(&pointer);
    if (FAILED(hr) || !pointer) {
        hr = E_FAIL;
        return false;
    }
    void* holder = nullptr;
    const bool yes = SUCCEEDED(pointer->QueryInterface(iid, &holder)) && holder;
    // Only the yes or no is kept, so the reference gained from QueryInterface is given back at
    // once, followed by the one on the pointer itself.
    if (holder)
        static_cast<IUnknown*>(static_cast<QexUloSharable*>(holder))->Release();
    pointer->Release();
    hr = S_OK;
    return yes;
}

// Finds the type of a list from its elements, which must agree in kind; Unset elements are
// tolerated anywhere. For Unset, Integer, Integer the third element is chosen and the type is
// Integer, while Integer, String fails at the second element.
HRESULT ClassifyList(const QexUloAny& any, AttrTypes& type, unsigned char& multi) {
    const int n = any.GetSize();
    if (n == 0)
        return QexPLMUloHelpers::_GetEmptyType(any, type, multi);
    multi = 1;
    QexUloAny chosen, element;
    QexUloKind previous = QexUloKind_Unset;
    // Elements are numbered from 1, so the last valid index is n itself.
    for (int i = 1; i <= n; ++i) {
        if (FAILED(any.GetElement(i, element)))
            return E_FAIL;
        const QexUloKind k = element.GetKind();
        if (k != QexUloKind_Unset && previous != QexUloKind_Unset && k != previous)
            return E_FAIL;
        if (k != QexUloKind_Unset) {
            previous = k;
            // The last element with a kind wins. The first element is kept as a fallback, so a
            // list of nothing but Unset elements still has one to classify.
            chosen = element;
        } else if (i == 1) {
            chosen = element;
        }
    }
    // The element's own multi flag is thrown away, because the enclosing list has already set
    // multi to 1. An element that is itself a list comes back into this function through GetType.
    unsigned char ignored = 0;
    const HRESULT hr = QexPLMUloHelpers::GetType(chosen, type, ignored);
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

} // namespace

// The outputs are reset before any test, so failing paths do not leave the caller's old type
// behind. Kinds that settle the type alone are tested first, then the rich double formats, then
// the rest.
HRESULT QexPLMUloHelpers::GetType(const QexUloAny& any, AttrTypes& type, unsigned char& multi) {
    type = AttrTypes_None;
    multi = 0;
    const QexUloKind k = any.GetKind();
    const QexUloKind e = any.GetEffectiveElementKind();
    const unsigned char list = any.IsList() ? 1 : 0;
    auto answer = [&](AttrTypes t, unsigned char m, HRESULT hr = S_OK) {
        type = t;
        multi = m;
        return hr;
    };
    if (k == QexUloKind_String)
        return answer(AttrTypes_String, list);
    if (k == QexUloKind_Integer)
        return answer(AttrTypes_Integer, list);
    // Enumerations are stored as references, and only the effective element kind tells them from
    // other references. This test has to come before the Reference case below, which would answer
    // AttrTypes_None.
    if (k == QexUloKind_Reference && e == QexUloKind_Enum)
        return answer(AttrTypes_Enum, list);
    if (k == QexUloKind_Double)
        return answer(AttrTypes_Double, list);
    // Both format tests run before the switch so that a value passing them is a double whatever
    // its kind. Placed later, one of kind List would go to ClassifyList instead.
    if (QexPLMUloHelpersPrivate::IsPureSingleRichDoubleFormat(any))
        return answer(AttrTypes_Double, 0);
    if (QexPLMUloHelpersPrivate::IsPureListRichDoubleFormat(any))
        return answer(AttrTypes_Double, 1);
    switch (k) {
    case QexUloKind_Binary:
        return answer(AttrTypes_Binary, list && e != QexUloKind_Unset && e != QexUloKind_Binary);
    case QexUloKind_Boolean:
        return answer(AttrTypes_Boolean, list);
    // A time value has an attribute type only if its effective element kind is Date; otherwise it
    // counts as having no typed content.
    case QexUloKind_Time:
        if (e == QexUloKind_Date)
            return answer(AttrTypes_Date, list);
        return answer(AttrTypes_None, 0, NoTypedContent());
    // An identifier is reported as binary here, whereas _GetSubType has no case for this kind and
    // fails on it.
    case QexUloKind_Uuid:
        return answer(AttrTypes_Binary, list);
    case QexUloKind_Reference:
        // A reference to references succeeds with plain S_OK and keeps its list flag although no
        // attribute type fits it.
        if (e == QexUloKind_Reference)
            return answer(AttrTypes_None, list, S_OK);
        return answer(AttrTypes_None, 0, NoTypedContent());
    case QexUloKind_Unset:
        if (any.GetElementKind() == QexUloKind_Unset)
            return answer(AttrTypes_None, 0, NoTypedContent());
        return _GetEmptyType(any, type, multi);
    case QexUloKind_List:
        return ClassifyList(any, type, multi);
    default:
        return answer(AttrTypes_None, 0, NoTypedContent());
    }
}

// Reads the type an empty value declares through its element kind. Only an Unset value or a List
// of size 0 is accepted. An Unset value declaring Integer gives Integer with multi 0, and an empty
// list declaring String gives String with multi 1.
HRESULT QexPLMUloHelpers::_GetEmptyType(const QexUloAny& any, AttrTypes& type, unsigned char& multi) {
    type = AttrTypes_None;
    multi = 0;
    const QexUloKind k = any.GetKind();
    const bool emptyList = k == QexUloKind_List && any.GetSize() == 0;
    if (k != QexUloKind_Unset && !emptyList)
        return E_FAIL;
    // An empty list is multi-valued whatever the switch: a value marked as a list is a list.
    if (emptyList)
        multi = 1;
    switch (any.GetEffectiveElementKind()) {
    case QexUloKind_String:
        type = AttrTypes_String;
        break;
    case QexUloKind_Integer:
        type = AttrTypes_Integer;
        break;
    case QexUloKind_Double:
        type = AttrTypes_Double;
        break;
    case QexUloKind_Boolean:
        type = AttrTypes_Boolean;
        break;
    case QexUloKind_Date:
        type = AttrTypes_Date;
        break;
    case QexUloKind_Enum:
        type = AttrTypes_Enum;
        break;
    case QexUloKind_Binary:
        type = AttrTypes_Binary;
        break;
    case QexUloKind_List:
        return S_OK;
    // An empty list that declares no element kind ends here and fails, with multi already set to
    // 1.
    default:
        return E_FAIL;
    }
    return NoTypedContent();
}

// Names the attribute kind of one single value, provided its kind fits what the caller expected.
// GetType passes the value's own kind as expected, so there the comparison always holds.
HRESULT QexPLMUloHelpers::_GetSubType(const QexUloAny& any, QexPLMUloAttr& kind, QexUloKind expected) {
    kind = QexPLMUloAttr_Unknown;
    const QexUloKind k = any.GetKind();
    const bool binaryExpected = expected == QexUloKind_List || expected == QexUloKind_Binary;
    // Size 1 is the mark of a single value, except for binaries, whose size counts bytes: one of
    // 16 bytes has size 16 and is still accepted here.
    if (any.GetSize() != 1) {
        if (k == QexUloKind_Binary && binaryExpected) {
            kind = QexPLMUloAttr_Binary;
            return S_OK;
        }
        return E_FAIL;
    }
    auto answer = [&](bool ok, QexPLMUloAttr k2) {
        if (!ok)
            return E_FAIL;
        kind = k2;
        return S_OK;
    };
    switch (k) {
    case QexUloKind_Integer:
        return answer(expected == QexUloKind_Integer, QexPLMUloAttr_Integer);
    case QexUloKind_Double:
        return answer(expected == QexUloKind_Double, QexPLMUloAttr_Double);
    case QexUloKind_Binary:
        return answer(binaryExpected, QexPLMUloAttr_Binary);
    case QexUloKind_Boolean:
        return answer(expected == QexUloKind_Boolean, QexPLMUloAttr_Boolean);
    case QexUloKind_String:
        return answer(expected == QexUloKind_String, QexPLMUloAttr_String);
    case QexUloKind_Time:
        return answer(expected == QexUloKind_Time && any.GetEffectiveElementKind() == QexUloKind_Date,
                      QexPLMUloAttr_Date);
    case QexUloKind_Reference: {
        if (expected != QexUloKind_Reference)
            return E_FAIL;
        const QexUloKind e = any.GetEffectiveElementKind();
        if (e == QexUloKind_Enum)
            return answer(true, QexPLMUloAttr_Enum);
        if (e != QexUloKind_Unset && e != QexUloKind_Reference)
            return E_FAIL;
        // The holders are asked in a fixed order, so an object that answers both identifiers is
        // reported as a type id.
        HRESULT hr = S_OK;
        if (Answers(any, IID_QexPLMUloTypeIdHolder, hr))
            return answer(true, QexPLMUloAttr_TypeId);
        if (FAILED(hr))
            return hr;
        if (Answers(any, IID_QexPLMUloPLMIDHolder, hr))
            return answer(true, QexPLMUloAttr_PLMID);
        return E_FAIL;
    }
    default:
        return E_FAIL;
    }
}

HRESULT QexPLMUloHelpers::GetType(const QexUloAny& any, QexPLMUloAttr& kind) {
    kind = QexPLMUloAttr_Unknown;
    const QexUloKind k = any.GetKind();
    const int n = any.GetSize();
    // Empty values are settled first, and the switch decides how much is accepted. With it off,
    // only an Unset value or a binary passes; with it on, a declared type is enough.
    if (n == 0) {
        if (k == QexUloKind_Binary) {
            kind = QexPLMUloAttr_Binary;
            return S_OK;
        }
        if (!SwitchOn()) {
            if (k != QexUloKind_Unset)
                return E_FAIL;
            kind = QexPLMUloAttr_None;
            return S_OK;
        }
        if (k == QexUloKind_Unset && any.GetElementKind() == QexUloKind_Unset) {
            kind = QexPLMUloAttr_None;
            return S_QEX_EMPTY_VALUE;
        }
        AttrTypes type = AttrTypes_None;
        unsigned char multi = 0;
        HRESULT hr = E_FAIL;
        if (k == QexUloKind_List || k == QexUloKind_Unset)
            hr = _GetEmptyType(any, type, multi);
        else if (any.IsList()) // an empty typed list declares its type by its kind
            hr = GetType(any, type, multi) == S_OK ? NoTypedContent() : E_FAIL;
        if (FAILED(hr))
            return E_FAIL;
        QexPLMUloAttr converted = QexPLMUloAttr_Unknown;
        // Any answer of Convert other than S_OK goes back as it is, and kind stays Unknown.
        const HRESULT hc = QexPLMUloAttrToolbox::Convert(type, converted);
        if (hc != S_OK)
            return hc;
        kind = converted;
        return hr;
    }
    // A single value; the size of a single binary is its byte count.
    if (!any.IsList() && k != QexUloKind_List) {
        const HRESULT hr = _GetSubType(any, kind, k);
        if (FAILED(hr))
            kind = QexPLMUloAttr_Unknown;
        return hr;
    }
    // Each element is classified by a recursive call and must give the same attribute kind,
    // elements of kind None being skipped. This is stricter than ClassifyList: an enumeration and
    // a type id are both references there but differ here. The result goes into locals, so kind
    // stays Unknown if an element fails.
    QexPLMUloAttr result = QexPLMUloAttr_None, previous = QexPLMUloAttr_None;
    QexUloAny element;
    for (int i = 1; i <= n; ++i) {
        if (FAILED(any.GetElement(i, element)))
            return E_FAIL;
        QexPLMUloAttr current = QexPLMUloAttr_Unknown;
        const HRESULT hr = GetType(element, current);
        if (FAILED(hr))
            return hr;
        if (current != QexPLMUloAttr_None) {
            if (previous != QexPLMUloAttr_None && previous != current)
                return E_FAIL;
            previous = result = current;
        }
    }
    kind = result;
    return S_OK;
}

// On a failed classification size stays -1. On success the first code is returned, so an
// empty-value answer is not flattened to S_OK.
HRESULT QexPLMUloHelpers::GetType(const QexUloAny& any, QexPLMUloAttr& kind, int& size) {
    size = -1;
    kind = QexPLMUloAttr_Unknown;
    const HRESULT hr = GetType(any, kind);
    if (FAILED(hr))
        return hr;
    if (!QEX_CHECK(QexIVDUloHelpers::GetSize(any, size) == S_OK))
        return E_UNEXPECTED;
    return hr;
}

// Counts values, not bytes: a single binary of 16 bytes gives 1, an empty one 0, and a list its
// number of elements.
HRESULT QexPLMUloHelpers::GetSize(const QexUloAny& any, int& size) {
    AttrTypes type = AttrTypes_None;
    unsigned char multi = 0;
    if (FAILED(GetType(any, type, multi))) {
        size = -1;
        return E_FAIL;
    }
    if (multi)
        size = any.GetSize();
    else
        size = any.GetSize() != 0 ? 1 : 0;
    return S_OK;
}

void QexPLMUloHelpers::SpecifyEmptyType(AttrTypes type, unsigned char multi, QexUloAny& out) {
    QexIVDUloHelpers::BuildEmptyTarget(KindOfType(type), multi, out);
}

QexUloAny QexPLMUloHelpers::SpecifyEmptyValue(AttrTypes type, unsigned char multi) {
    QexUloAny out;
    SpecifyEmptyType(type, multi, out);
    return out;
}
