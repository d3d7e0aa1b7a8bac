/*
 * Finds an attribute of a type by name and reports how its values are typed. GetModelerAttribute
 * goes straight to the dictionary class and builds a new object. GetModelerAttributeType tries the
 * masked attributes, then the masked and unmasked ones, then the relations, and stops at the first
 * that knows the name. In both, only elements of the simple kind have their value type read.
 */
#include <havrel/QexPLMPrivateAttributeServices.h>

#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMAttributeInternal.h>
#include <havrel/QexPLMAttributeTypeHelpersPrivate.h>
#include <havrel/QexPLMRelation.h>
#include <havrel/QexPLMType.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicElement.h>
#include <qex/HQMIDicSimple.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloList.h>
#include <qex/QexUloSR.h>

namespace {

// Element kind that both lookups test before reading a value type: another kind gives E_FAIL in
// GetModelerAttribute, but zeroed outputs and S_FALSE in GetModelerAttributeType.
constexpr HQMDicTYPE kSimpleAttribute = 3;

// The element as a simple attribute, or none.
HQMIDicSimple_var AsSimple(HQMIDicElement* element) {
    HQMIDicSimple_var simple;
    void* found = nullptr;
    // QueryInterface already counts a reference for its result, so Attach takes it over; a plain
    // assignment that adds its own would leak one.
    if (element && SUCCEEDED(element->QueryInterface(IID_HQMIDicSimple, &found)) && found)
        simple.Attach(static_cast<HQMIDicSimple*>(found));
    return simple;
}

// Reads the dictionary's primitive type and converts it to the attribute type; when the read
// fails, its code is returned and oType is not touched.
HRESULT PrimitiveType(HQMIDicSimple* simple, AttrTypes& oType) {
    HQMDicPRIMITIVEType primitive{};
    const HRESULT hr = simple->GetPrimitiveType(primitive);
    if (FAILED(hr))
        return hr;
    return QexPLMAttributeTypeHelpersPrivate::Convert(static_cast<int>(primitive), oType);
}

} // namespace

// Puts the outputs back to the zeros GetModelerAttributeType starts from; its callers pair this
// with S_FALSE, so the result code, not the values, tells this case from a simple attribute.
void QexPLMPrivateAttributeServices::_RattrapForVolatileAttrAndStrongRel(AttrTypes& oType,
                                                                         unsigned char& oMultiValued,
                                                                         unsigned char& oEnumeration) {
    oType = static_cast<AttrTypes>(0);
    oMultiValued = 0;
    oEnumeration = 0;
}

HRESULT QexPLMPrivateAttributeServices::GetModelerAttribute(QexPLMType* type, const QexString& name,
                                                            QexPLMAttribute*& oAttribute) {
    if (!type || !type->_DicClass)
        return E_FAIL;
    HQMIDicElement_var element;
    if (FAILED(type->_DicClass->GetElementByName(QexUnicodeString(name.str()), element.Out())) || !element)
        return E_FAIL;
    if (element->GetType() != kSimpleAttribute)
        return E_FAIL;
    const HQMIDicSimple_var simple = AsSimple(element.Get());
    if (!simple)
        return E_FAIL;
    const HRESULT enumeration = simple->IsEnumeration();
    if (FAILED(enumeration))
        return enumeration;
    const HRESULT multi = simple->IsMultiValuated();
    if (FAILED(multi))
        return multi;
    // Preset for enumerations, which skip PrimitiveType and keep this value; for other attributes
    // the conversion overwrites it.
    AttrTypes valueType = static_cast<AttrTypes>(1);
    HRESULT hr = S_OK;
    if (enumeration != S_OK) {
        hr = PrimitiveType(simple.Get(), valueType);
        if (FAILED(hr))
            return hr;
    }
    const QexUnicodeString alias(name.str());
    // The output is written only here, so each earlier failure leaves the caller's pointer as it
    // was. The name also serves as the alias, and the multi-valued argument is 1 only for S_OK,
    // not for S_FALSE.
    oAttribute = new QexPLMAttribute(&name, &alias, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                     0, nullptr, nullptr, 0, 1, 1, 1, multi == S_OK ? 1 : 0, valueType, 0);
    return hr;
}

HRESULT QexPLMPrivateAttributeServices::GetModelerAttributeType(QexPLMType* type, const QexString& name,
                                                                AttrTypes& oType, unsigned char& oMultiValued,
                                                                unsigned char& oEnumeration) {
    // Cleared before the first test, so that even a null type leaves defined outputs.
    oType = static_cast<AttrTypes>(0);
    oMultiValued = 0;
    oEnumeration = 0;
    if (!type)
        return E_FAIL;
    const QexUloKeyString key(name.str());
    QexPLMAttributeInternal* found = nullptr;
    if (type->_GetMaskedAttr(key, found) == S_OK && found) {
        QexUloSR<QexPLMAttributeInternal> record;
        // Takes over the reference that came with the record, which is then released on each
        // return below.
        record.Attach(found);
        // Used without a release here, unlike the element of the wider lookup below, which is
        // attached to a holder.
        HQMIDicElement* element = record->GetElement();
        if (!element)
            return E_FAIL;
        if (element->GetType() != kSimpleAttribute) {
            _RattrapForVolatileAttrAndStrongRel(oType, oMultiValued, oEnumeration);
            return S_FALSE;
        }
        // A failed enumeration query counts as "no" here, whereas a failed multi-value query ends
        // the call with E_FAIL.
        oEnumeration = record->IsEnumeration() == S_OK ? 1 : 0;
        const HRESULT multi = record->IsMultiValuated();
        if (FAILED(multi))
            return E_FAIL;
        oMultiValued = multi == S_OK ? 1 : 0;
        return record->GetHQMIDicAttributeType(&oType);
    }
    // A record may come back with a code other than S_OK; its reference is dropped before the
    // wider lookup starts.
    if (found)
        found->Release();
    HQMIDicElement* any = nullptr;
    if (SUCCEEDED(type->_GetMaskedAndUnmaskedAttr(key, any)) && any) {
        HQMIDicElement_var element;
        element.Attach(any);
        if (element->GetType() != kSimpleAttribute) {
            _RattrapForVolatileAttrAndStrongRel(oType, oMultiValued, oEnumeration);
            return S_FALSE;
        }
        const HQMIDicSimple_var simple = AsSimple(element.Get());
        if (!simple)
            return E_FAIL;
        const HRESULT enumeration = simple->IsEnumeration();
        const HRESULT multi = simple->IsMultiValuated();
        // The flags are written only once all three reads have succeeded.
        if (FAILED(enumeration) || FAILED(multi) || FAILED(PrimitiveType(simple.Get(), oType)))
            return E_FAIL;
        oEnumeration = enumeration == S_OK ? 1 : 0;
        oMultiValued = multi == S_OK ? 1 : 0;
        return S_OK;
    }
    // Last resort: the name may be that of a relation rather than of an attribute. A match gives
    // S_FALSE, and no match E_FAIL.
    QexUloList<QexPLMRelation> relations;
    if (SUCCEEDED(type->ListRelations(relations, 1)))
        for (QexPLMRelation* relation : relations)
            if (relation && relation->IsIDEqualTo(name)) {
                _RattrapForVolatileAttrAndStrongRel(oType, oMultiValued, oEnumeration);
                return S_FALSE;
            }
    return E_FAIL;
}
