/*
 * Interface that gives a service's binary uuid and its integer write access, both filled into the
 * caller's variables.
 */
#pragma once
// A service of a class.
#include <qex/HQMIDicElement.h>
#include <qex/QexBinary.h>

class HQMIDicService : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT GetUuid(QexDbBinary& out) = 0;
    virtual HRESULT GetWriteAccess(int& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicService);

extern const GUID IID_HQMIDicService;
