#pragma once
// A function of a function owner.
#include <qex/HQMIDicElement.h>

class HQMIDicFunction : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    // Elements answering HQMIDicImplementation.
    virtual HRESULT ListImplementations(HQMIDicList& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicFunction);

extern const GUID IID_HQMIDicFunction;
