#pragma once
// The implementation of a method for a usage: the procedure that runs it.
#include <qex/HQMIDicElement.h>

class HQMIDicMethodImplementation : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT GetProcedureName(QexUnicodeString& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicMethodImplementation);

extern const GUID IID_HQMIDicMethodImplementation;
