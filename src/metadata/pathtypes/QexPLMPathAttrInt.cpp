/*
 * Wraps a dictionary simple attribute, taking its type element and name at construction and asking
 * the dictionary for the rest on each call. The constructor cannot report failure, so it may leave
 * the type or name unset; the methods that need the dictionary objects test them again before use.
 */
#include <havrel/QexPLMPathAttrInt.h>

#include <havrel/QexPLMAttributeTypeHelpersPrivate.h>
#include <havrel/QexPLMDicQuery.h>
#include <qex/HQMIDicSimple.h>
#include <qex/HQMIDicSimpleType.h>
#include <qex/QexCheck.h>

QexPLMPathAttrInt::QexPLMPathAttrInt(HQMIDicSimple* simple) : _pDicSimple(simple) {
    if (!QEX_CHECK(_pDicSimple))
        return;
    // This reference is given back in the destructor, as is the one on the type element, so both
    // pointers stay usable for the object's whole life.
    _pDicSimple->AddRef();
    // Without a type element the name is not read either, so GetId() then returns a
    // default-constructed key.
    if (!QEX_CHECK(SUCCEEDED(_pDicSimple->GetSimpleType(&_pDicSimpleType))))
        return;
    QexUnicodeString name;
    if (QEX_CHECK(SUCCEEDED(_pDicSimple->GetName(name))))
        _name = QexUloKeyString(name);
}

QexPLMPathAttrInt::~QexPLMPathAttrInt() {
    if (_pDicSimpleType)
        _pDicSimpleType->Release();
    if (_pDicSimple)
        _pDicSimple->Release();
}

const QexUloKeyString& QexPLMPathAttrInt::GetId() const {
    return _name;
}

HRESULT QexPLMPathAttrInt::GetType(AttrTypes& oType, unsigned char& oMultiValued) {
    if (!QEX_CHECK(_pDicSimple && _pDicSimpleType))
        return E_FAIL;
    const HRESULT multi = _pDicSimple->IsMultiValuated();
    if (!QEX_CHECK(SUCCEEDED(multi)))
        return multi;
    // The answer is in the success code: S_OK means multi-valued, any other success such as
    // S_FALSE means single-valued.
    oMultiValued = multi == S_OK ? 1 : 0;
    HQMIDicSimpleType_var simpleType;
    HQMDicPRIMITIVEType primitive = HQMDicPRIMITIVE_UNKNOWN;
    // A type element that is not a simple type leaves the primitive at UNKNOWN, and Convert
    // decides the result. By then oMultiValued has been written, even if Convert fails.
    if (SUCCEEDED(QexPLMDicQuery(_pDicSimpleType, simpleType)))
        simpleType->GetPrimitiveType(primitive);
    return QexPLMAttributeTypeHelpersPrivate::Convert(primitive, oType);
}

HRESULT QexPLMPathAttrInt::GetOwnerName(QexUloKeyString& oName) {
    if (!QEX_CHECK(_pDicSimple))
        return E_FAIL;
    HQMIDicElement_var owner;
    HRESULT hr = _pDicSimple->GetOwnedBy(owner.Out());
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // A successful call may still yield no owner, which is reported as E_FAIL. oName is written
    // only once the owner's name has been read.
    if (!QEX_CHECK(owner))
        return E_FAIL;
    QexUnicodeString name;
    hr = owner->GetName(name);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    oName = QexUloKeyString(name);
    return S_OK;
}

unsigned char QexPLMPathAttrInt::GetDicFlag() {
    if (!QEX_CHECK(_pDicSimple))
        return 0;
    bool flag = false;
    // The result is not examined: if the call leaves flag untouched, the answer is 0, the same as
    // for a missing attribute.
    _pDicSimple->GetFlag(flag);
    return flag ? 1 : 0;
}
