#pragma once
// One implementation of a function or procedure: a source file and its language.
#include <qex/HQMIDicElement.h>

class HQMIDicImplementation : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT GetFileName(QexUnicodeString& out) = 0;
    virtual HRESULT GetLanguage(QexUnicodeString& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicImplementation);

extern const GUID IID_HQMIDicImplementation;
