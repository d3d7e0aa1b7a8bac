#pragma once
// A unique key of a class: the simple attributes that make it.
#include <qex/HQMIDicElement.h>
#include <qex/QexListVal.h>

class HQMIDicUniqueKey : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT GetUKAttributes(QexListValHQMIDicSimple_var& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicUniqueKey);

extern const GUID IID_HQMIDicUniqueKey;
