#pragma once
// A path type (59) of a package, with its father and attributes.
#include <qex/HQMIDicElement.h>

class HQMIDicPathType : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT GetSRMetaData(QexUnicodeString& type, QexUnicodeString& role,
                                  QexUnicodeString& semantics) = 0;
    // A path type; S_FALSE and null at the top.
    virtual HRESULT GetFather(HQMIDicElement** out) = 0;
    // Elements answering HQMIDicSimple; with inheritance the fathers' follow.
    virtual HRESULT ListSimpleAttributes(HQMIDicList& out, int withInheritance) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicPathType);

extern const GUID IID_HQMIDicPathType;
