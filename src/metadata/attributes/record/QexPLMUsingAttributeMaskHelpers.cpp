/*
 * Answers questions about a mask's attribute by asking the dictionary and folding its many result
 * codes into a few. IsMandatory goes through GetAttribute first, while IsWriteEnable asks the mask
 * alone.
 */
#include <havrel/QexPLMUsingAttributeMaskHelpers.h>

#include <qex/HQMIDicAttributeMask.h>
#include <qex/HQMIDicSimple.h>
#include <qex/QexCheck.h>

HQMIDicElement* QexPLMUsingAttributeMaskHelpers::GetAttribute(HQMIDicUsingAttributeMask* iUam) {
    if (!iUam)
        return nullptr;
    HQMIDicVar<HQMIDicAttributeMask> attributeMask;
    if (FAILED(iUam->GetAttributeMask(attributeMask.Out())))
        attributeMask.Reset();
    if (!QEX_CHECK(attributeMask))
        return nullptr;
    HQMIDicElement_var attribute;
    if (FAILED(attributeMask->GetAttribute(attribute.Out())))
        attribute.Reset();
    if (!QEX_CHECK(attribute))
        return nullptr;
    // The local gives up its reference to the caller, who must release it; IsMandatory does so by
    // attaching the result.
    return attribute.Detach();
}

HRESULT QexPLMUsingAttributeMaskHelpers::IsMandatory(HQMIDicUsingAttributeMask* iUam) {
    if (!iUam)
        return S_FALSE;
    HQMIDicElement_var attribute;
    attribute.Attach(GetAttribute(iUam));
    if (!attribute)
        return S_FALSE;
    void* simple = nullptr;
    if (FAILED(attribute->QueryInterface(IID_HQMIDicSimple, &simple)) || !simple)
        return S_FALSE;
    // Only the existence of the interface matters, so the reference from QueryInterface is
    // returned at once; the flag itself comes from the mask.
    static_cast<HQMIDicSimple*>(simple)->Release();
    const HRESULT hr = iUam->IsMandatory();
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    return hr == S_OK ? S_OK : S_FALSE;
}

HRESULT QexPLMUsingAttributeMaskHelpers::IsWriteEnable(HQMIDicUsingAttributeMask* iUam) {
    if (!iUam)
        return E_FAIL;
    HQMDicACCESSMODE mode = 0; // nothing read (S_FALSE): not writable
    const HRESULT hr = iUam->GetAccessMode(mode);
    if (FAILED(hr))
        return hr;
    switch (mode) {
    case 0:
        // Passes the getter's own code on, so S_FALSE with the preset 0 stays S_FALSE.
        return hr;
    case 2:
        return S_FALSE;
    case 3:
    case 4:
        return S_OK;
    default:
        return E_FAIL;
    }
}
