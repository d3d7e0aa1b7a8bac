#pragma once
// An element that owns functions.
#include <qex/HQMIDicElement.h>
#include <qex/HQMIDicFunction.h>

class HQMIDicFunctionOwner : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    // S_FALSE and null when the owner has no function of that name.
    virtual HRESULT GetFunction(const QexUnicodeString& name, HQMIDicFunction** out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicFunctionOwner);

extern const GUID IID_HQMIDicFunctionOwner;
