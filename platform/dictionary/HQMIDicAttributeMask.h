#pragma once
// The attribute side of a using-attribute mask: the attribute and its enumerations in the mask.
#include <qex/HQMIDicElement.h>

class HQMIDicEnumeration;

class HQMIDicAttributeMask : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT GetAttribute(HQMIDicElement** out) = 0;
    virtual HRESULT GetEnum(HQMIDicEnumeration** out) = 0;
    virtual HRESULT GetHelpEnum(HQMIDicEnumeration** out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicAttributeMask);

extern const GUID IID_HQMIDicAttributeMask;
