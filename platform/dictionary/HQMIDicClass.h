#pragma once
// A class (type 4); extensions (6, 10) are classes too.
#include <qex/HQMIDicGenericClass.h>
#include <qex/QexBinary.h>

class HQMIDicClass : public HQMIDicGenericClass {
public:
    static const GUID& InterfaceId();

    // The parent class; S_FALSE and null at the top (or when the parent is a relation class).
    virtual HRESULT GetParentClass(HQMIDicClass** out) = 0;
    virtual HRESULT GetUuid(QexBinary& out) = 0;
    virtual HRESULT GetPreferedInstance(HQMIDicClass** out) = 0;
    virtual HRESULT GetPreferedInstance2(HQMIDicClass** out) = 0;
    virtual HRESULT HasIdentifierSet(bool& out) = 0;
    virtual HRESULT GetIdentifierSetAttributes(QexListValHQMIDicSimple_var& out) = 0;
    // An attribute, relationship or sub-relationship of that name, with inheritance.
    virtual HRESULT GetElementByName(const QexUnicodeString& name, HQMIDicElement** out) = 0;
    // Simple attributes, relationships and sub-relationships, own first, then each ancestor's.
    virtual HRESULT ListElementsWithInheritance(HQMIDicList& out) = 0;
    virtual HRESULT ListVolatileAttributes(HQMIDicList& out, int withInheritance) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicClass);

extern const GUID IID_HQMIDicClass;
