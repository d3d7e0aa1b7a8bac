#pragma once
// A procedure: its implementations and parameters.
#include <qex/HQMIDicElement.h>

class HQMIDicProcedure : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    // Elements answering HQMIDicImplementation.
    virtual HRESULT ListImplementations(HQMIDicList& out) = 0;
    // Elements answering HQMIDicParameter, in declaration order.
    virtual HRESULT getParameters(HQMIDicList& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicProcedure);

extern const GUID IID_HQMIDicProcedure;
