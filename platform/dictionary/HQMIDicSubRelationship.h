#pragma once
// A sub-relationship (25): a semantic relation of a class, with its father and attributes.
#include <qex/HQMIDicElement.h>

class HQMIDicSubRelationship : public HQMIDicElement {
public:
    static const GUID& InterfaceId();

    // Semantic-relation type, role and semantics.
    virtual HRESULT GetSRMetaData(QexUnicodeString& type, QexUnicodeString& role,
                                  QexUnicodeString& semantics) = 0;
    // A sub-relationship or a path type; S_FALSE and null at the top.
    virtual HRESULT GetFather(HQMIDicElement** out) = 0;
    // Elements answering HQMIDicSimple; with inheritance the fathers' follow.
    virtual HRESULT ListSimpleAttributes(HQMIDicList& out, int withInheritance) = 0;
    virtual HRESULT IsMultiValuated() = 0;
    virtual HRESULT GetCardinality1(int& out) = 0;
    virtual HRESULT GetCardinality2(int& out) = 0;
};
HQMIDIC_DECLARE_VAR(HQMIDicSubRelationship);

extern const GUID IID_HQMIDicSubRelationship;
