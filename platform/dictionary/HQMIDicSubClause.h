#pragma once
// A sub-clause of a relation class: the classes it may target.
#include <qex/HQMIDicElement.h>

class HQMIDicSubClause : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT ListTargets(HQMIDicList& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicSubClause);

extern const GUID IID_HQMIDicSubClause;
