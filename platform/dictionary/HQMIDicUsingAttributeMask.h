#pragma once
// One attribute in one mask: its order, access and the values the mask gives it.
#include <qex/HQMIDicElement.h>
#include <qex/QexListVal.h>

class HQMIDicAttributeMask;

class HQMIDicUsingAttributeMask : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT GetAttributeMask(HQMIDicAttributeMask** out) = 0;
    // May be negative.
    virtual HRESULT GetOrder(int& out) = 0;
    virtual HRESULT GetAccessMode(HQMDicACCESSMODE& out) = 0;
    virtual HRESULT IsMandatory() = 0;
    virtual HRESULT IsMultiValuated() = 0;
    virtual HRESULT GetMaxLength(int* out) = 0;
    virtual HRESULT GetExchangeTag(bool& out) = 0;
    virtual HRESULT GetPrimitiveType(HQMDicPRIMITIVEType& out) = 0;
    // Mode 0: the values as declared; 1: their display texts. Appended to out.
    virtual HRESULT ListAuthorizedValues(QexListValQexUnicodeString& out, int mode = 0) = 0;
    // S_OK with the default text, S_FALSE when the mask gives none.
    virtual HRESULT GetDefaultValue(QexUnicodeString& out, int flag = 0) = 0;
    virtual HRESULT ListHelpValues(QexListValQexUnicodeString& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicUsingAttributeMask);

extern const GUID IID_HQMIDicUsingAttributeMask;
