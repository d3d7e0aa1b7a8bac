#pragma once
// The range of a simple attribute: its clauses.
#include <qex/HQMIDicElement.h>

class HQMIDicRange : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    // Elements answering HQMIDicRangeClause.
    virtual HRESULT ListRangeClauses(HQMIDicList& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicRange);

extern const GUID IID_HQMIDicRange;
