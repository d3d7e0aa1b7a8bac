#pragma once
// A package: its modeler, usage and level, and the elements it holds.
#include <qex/HQMIDicElement.h>
#include <qex/QexBinary.h>

class HQMIDicMask;

class HQMIDicPackage : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT GetPackageAlias(QexUnicodeString& out) = 0;
    virtual HRESULT GetModelerName(QexUnicodeString& out) = 0;
    // "Core", "Custo", "Specialization" ...
    virtual HRESULT GetUsage(QexUnicodeString& out) = 0;
    // "Top", "Specialization", "Custo" ...
    virtual HRESULT GetLevel(QexUnicodeString& out) = 0;
    // Classes, relation classes, extensions, path types and package masks, in declaration order.
    virtual HRESULT ListElements(HQMIDicList& out) = 0;
    // Creates a package mask (package mode); E_FAIL when the name is taken.
    virtual HRESULT CreateMask(const QexUnicodeString& name, const QexDbBinary& id, HQMIDicMask** out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicPackage);

extern const GUID IID_HQMIDicPackage;
