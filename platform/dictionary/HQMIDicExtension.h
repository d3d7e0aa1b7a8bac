#pragma once
// An extension (types 6 and 10): a class that adds attributes to its scopes.
#include <qex/HQMIDicClass.h>

class HQMIDicExtension : public HQMIDicClass {
public:
    static const GUID& InterfaceId();

    // Classes, relation classes, path types or sub-relationships that the extension extends.
    virtual HRESULT GetScopes(HQMIDicList& out) = 0;
    virtual HRESULT IsIRPC() = 0;
    virtual HRESULT IsResetOnCloning() = 0;
    virtual HRESULT IsResetOnNewVersion() = 0;
    virtual HRESULT IsLevelFour() = 0;
    virtual HRESULT IsLevelFive() = 0;
    virtual HRESULT ListSimpleAttributes(QexListValHQMIDicSimple_var& out, int withInheritance) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicExtension);

extern const GUID IID_HQMIDicExtension;
