#pragma once
// A simple attribute (3).
#include <qex/HQMIDicAttribute.h>
#include <qex/QexListVal.h>

class HQMIDicRange;

class HQMIDicSimple : public HQMIDicAttribute {
public:
    static const GUID& InterfaceId();

    virtual HRESULT GetMagnitude(QexUnicodeString& out) = 0;
    virtual HRESULT GetPrimitiveType(HQMDicPRIMITIVEType& out) = 0;
    virtual HRESULT IsPLMImpacting() = 0;
    virtual HRESULT IsMultiValuated() = 0;
    virtual HRESULT IsEnumeration() = 0;
    virtual HRESULT GetRange(HQMIDicRange** out) = 0;
    virtual HRESULT IsResetOnCloning() = 0;
    virtual HRESULT IsResetOnNewVersion() = 0;
    virtual HRESULT HasDefaultDefault() = 0;
    virtual HRESULT IsKeepFormat() = 0;
    // 1-3, 0 none.
    virtual HRESULT GetExposition(int& out) = 0;
    // 1-2.
    virtual HRESULT GetVisibility(int& out) = 0;
    // 1-2.
    virtual HRESULT GetClientEditability(int& out) = 0;
    // 0-2.
    virtual HRESULT GetRUQExposition(int& out) = 0;
    // 1-3.
    virtual HRESULT GetSetOnlyOnce(HQMDicSETONLYONCE& out) = 0;
    // Mode 0: the values as declared; 1: their display texts. Appended to out.
    virtual HRESULT ListAuthorizedValues(QexListValQexUnicodeString& out, int mode = 0) = 0;
    // S_OK with the default text, S_FALSE when the attribute has none.
    virtual HRESULT GetDefaultValue(QexUnicodeString& out, int flag = 0) = 0;
    // The element that describes the attribute's value type (it answers HQMIDicSimpleType).
    virtual HRESULT GetSimpleType(HQMIDicElement** out) = 0;
    virtual HRESULT GetFlag(bool& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicSimple);

extern const GUID IID_HQMIDicSimple;
