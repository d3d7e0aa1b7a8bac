/*
 * Interface whose three Is questions have no out argument, so the HRESULT itself is the answer,
 * while bounds and data type come back through references.
 */
#pragma once
// A parameter of a procedure.
#include <qex/HQMIDicElement.h>

class HQMIDicParameter : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT IsInput() = 0;
    virtual HRESULT IsOutput() = 0;
    virtual HRESULT IsMultiValuated() = 0;
    virtual HRESULT GetLowerBound(int& out) = 0;
    virtual HRESULT GetUpperBound(int& out) = 0;
    virtual HRESULT GetDataType(QexUnicodeString& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicParameter);

extern const GUID IID_HQMIDicParameter;
