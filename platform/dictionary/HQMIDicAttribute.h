#pragma once
// An attribute: simple (3) or volatile (26).
#include <qex/HQMIDicElement.h>

class HQMIDicAttribute : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    // Protection, 1 to 8.
    virtual HRESULT GetAccessMode(HQMDicACCESSMODE& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicAttribute);

extern const GUID IID_HQMIDicAttribute;
