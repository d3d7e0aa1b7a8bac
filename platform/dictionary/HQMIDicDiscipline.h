/*
 * Declares the abstract interface through which callers read a discipline's flags and look up its
 * methods by name, with or without a usage. Values come back through output parameters and the
 * outcome through the HRESULT.
 */
#pragma once
// A discipline (27): its flags and the methods it implements.
#include <qex/HQMIDicElement.h>
#include <qex/HQMIDicMethodImplementation.h>

class HQMIDicDiscipline : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT GetCustoFlag(int& out) = 0;
    // With no output parameter, the answer is the return code itself: compare it with S_OK,
    // because SUCCEEDED accepts S_FALSE too.
    virtual HRESULT IsExposed() = 0;
    virtual HRESULT HasMethod(const QexUnicodeString& method) = 0;
    // The implementation with an empty usage.
    virtual HRESULT GetMethodImplementation(const QexUnicodeString& method,
                                            HQMIDicMethodImplementation** out) = 0;
    virtual HRESULT GetMethodImplementationForUsage(const QexUnicodeString& method,
                                                    const QexUnicodeString& usage,
                                                    HQMIDicMethodImplementation** out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicDiscipline);

extern const GUID IID_HQMIDicDiscipline;
