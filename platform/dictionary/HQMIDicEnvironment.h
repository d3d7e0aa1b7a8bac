#pragma once
// An environment: modelers, packages, and the type names usable per pair of texts.
#include <qex/HQMIDicElement.h>
#include <qex/QexListVal.h>

class HQMIDicEnvironment : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT ListModelerNames(QexListValQexUnicodeString& out) = 0;
    virtual HRESULT ListPackageNames(QexListValQexUnicodeString& out) = 0;
    // Appends the type names declared for (first, second); S_FALSE when none are.
    virtual HRESULT ListUsableTypeNames(const QexUnicodeString& first, const QexUnicodeString& second,
                                        QexListValQexUnicodeString& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicEnvironment);

extern const GUID IID_HQMIDicEnvironment;
