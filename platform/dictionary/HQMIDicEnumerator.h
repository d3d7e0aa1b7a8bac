#pragma once
// One enumerator: a name and an integer value.
#include <qex/HQMIDicElement.h>

class HQMIDicEnumerator : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT GetValue(int& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicEnumerator);

extern const GUID IID_HQMIDicEnumerator;
