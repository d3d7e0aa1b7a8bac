/*
 * Adds one listing to the generic class interface; withInheritance defaults to 0, so callers must
 * ask for inheritance.
 */
#pragma once
// A relation class (counted as 50).
#include <qex/HQMIDicGenericClass.h>

class HQMIDicRelationClass : public HQMIDicGenericClass {
public:
    static const GUID& InterfaceId();

    virtual HRESULT ListSubClauses(HQMIDicList& out, int withInheritance = 0) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicRelationClass);

extern const GUID IID_HQMIDicRelationClass;
