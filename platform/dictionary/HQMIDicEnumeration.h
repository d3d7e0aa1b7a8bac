#pragma once
// An enumeration (2): its enumerators in declaration order.
#include <qex/HQMIDicElement.h>
#include <qex/QexListVal.h>

class HQMIDicEnumeration : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    // Elements answering HQMIDicEnumerator.
    virtual HRESULT ListEnumerators(HQMIDicList& out) = 0;
    virtual HRESULT ListEnumeratorNames(QexListValQexUnicodeString& out) = 0;
    // The value of the enumerator of that name; E_FAIL when there is none.
    virtual HRESULT GetValueOfKey(const QexUnicodeString& name, int& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicEnumeration);

extern const GUID IID_HQMIDicEnumeration;
