#pragma once
// A mask: a named view of a class's attributes, made of using-attribute masks.
#include <qex/HQMIDicElement.h>

class HQMIDicGenericClass;
class HQMIDicSimple;
class HQMIDicAttributeMask;

class HQMIDicMask : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    virtual HRESULT SetAlias(const QexUnicodeString& alias) = 0;
    // The mask then belongs to the class (ListMasks, GetMask); E_FAIL when it already belongs to one.
    virtual HRESULT AttachToClass(HQMIDicGenericClass* owner) = 0;
    virtual HRESULT ListUsingAttributeMasks(HQMIDicList& out, int flag = 0) = 0;
    virtual HRESULT CreateAttributeMask(HQMIDicSimple* attribute, HQMIDicAttributeMask** out) = 0;
    // The new using-attribute mask is listed after the others.
    virtual HRESULT CreateUsingAttributeMask(HQMIDicAttributeMask* attributeMask,
                                             const HQMDicUsingAttributeMaskDef& def) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicMask);

extern const GUID IID_HQMIDicMask;
