#pragma once
// The value type of a simple attribute.
#include <qex/HQMIDicElement.h>

class HQMIDicSimpleType : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT GetPrimitiveType(HQMDicPRIMITIVEType& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicSimpleType);

extern const GUID IID_HQMIDicSimpleType;
