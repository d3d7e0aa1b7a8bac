#pragma once
// One clause of a range: a value text (its display text is the NLS value).
#include <qex/HQMIDicElement.h>

class HQMIDicRangeClause : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT GetValue(QexUnicodeString& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicRangeClause);

extern const GUID IID_HQMIDicRangeClause;
