#pragma once
// Any element of the metadata dictionary. Getters answer S_OK with the value, S_FALSE with the output
// untouched when the dictionary holds nothing for it ("nothing read"), or a failure code; an element
// handed out carries one reference for the caller.
#include <qex/HQMDicDefinitions.h>
#include <qex/HQMIDicList.h>
#include <qex/HQMIDicVar.h>
#include <qex/QexBaseUnknown.h>
#include <qex/QexUnicodeString.h>

class HQMIDicPackage;

class HQMIDicElement : public QexBaseUnknown {
public:
    static const GUID& InterfaceId();

    virtual HQMDicTYPE GetType() = 0;
    virtual HRESULT GetName(QexUnicodeString& out) = 0;
    virtual HRESULT GetAlias(QexUnicodeString& out) = 0;
    // The national-language tag ("catalog.key"); the flag is kept for callers and not interpreted.
    virtual HRESULT GetNLSTag(QexUnicodeString& out, int flag = 0) = 0;
    virtual HRESULT GetNLSValue(QexUnicodeString& out) = 0;
    // The class or extension that declares the element; S_FALSE and null for an element without one.
    virtual HRESULT GetOwnedBy(HQMIDicElement** out) = 0;
    // S_OK when the element has the property, even with an empty value; S_FALSE when not.
    virtual HRESULT GetPropertyValue(const QexUnicodeString& name, QexUnicodeString& value, int flag = 0) = 0;
    // The package that holds the element (classes, extensions, relation classes, path types, masks).
    virtual HRESULT GetPackage(HQMIDicPackage** out) = 0;
    virtual HRESULT GetPackageName(QexUnicodeString& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicElement);

extern const GUID IID_HQMIDicElement;
