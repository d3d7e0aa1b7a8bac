#pragma once
// Questions about one attribute in one dictionary mask, as the attribute cache reads them.
#include <havrel/HavrelApi.h>
// The mask header names the value lists without declaring them.
#include <qex/QexListVal.h>

#include <qex/HQMIDicElement.h>
#include <qex/HQMIDicUsingAttributeMask.h>

class HAVREL_API QexPLMUsingAttributeMaskHelpers {
public:
    QexPLMUsingAttributeMaskHelpers() = delete;

    // The attribute the mask names, with one reference; null (after a failed check when a step of the
    // way is missing) otherwise.
    static HQMIDicElement* GetAttribute(HQMIDicUsingAttributeMask* iUam);
    // S_OK when a simple attribute is mandatory in the mask; S_FALSE otherwise.
    static HRESULT IsMandatory(HQMIDicUsingAttributeMask* iUam);
    // Access mode 0 (read with S_OK), 3 or 4: writable; 2: S_FALSE; any other: E_FAIL.
    static HRESULT IsWriteEnable(HQMIDicUsingAttributeMask* iUam);
};
