#pragma once
// A relationship (5 or 63) of a class to a target class.
#include <qex/HQMIDicElement.h>

class HQMIDicRelationship : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    // S_FALSE and null for a relationship without target.
    virtual HRESULT GetTarget(HQMIDicElement** out) = 0;
    virtual HRESULT IsMultiValuated() = 0;
    virtual HRESULT GetCardinality1(int& out) = 0;
    virtual HRESULT GetCardinality2(int& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicRelationship);

extern const GUID IID_HQMIDicRelationship;
