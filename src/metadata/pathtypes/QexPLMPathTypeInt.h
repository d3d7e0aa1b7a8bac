#pragma once
// One path type of the dictionary, over a dictionary path type or over a sub-relationship that
// specializes one: its semantic-relation type, role and semantics, its attributes, its father and the
// PLM type that owns it. A path type whose construction stopped early still exists: it has no
// attributes, and without type its identifier is "Invalid".
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexPLMPathAttributeH.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloOMap.h>
#include <qex/QexUloSet.h>
#include <qex/QexUloSharable.h>

class HQMIDicElement;
class HQMIDicPathType;
class HQMIDicSubRelationship;
class QexPLMType;

class HAVREL_API QexPLMPathTypeInt : public QexUloSharable {
public:
    explicit QexPLMPathTypeInt(HQMIDicPathType* pathType);
    explicit QexPLMPathTypeInt(HQMIDicSubRelationship* subRelationship);
    QexPLMPathTypeInt(const QexPLMPathTypeInt&) = delete;
    QexPLMPathTypeInt& operator=(const QexPLMPathTypeInt&) = delete;

    // 5
    ~QexPLMPathTypeInt() override;
    // 6. The type; "Invalid" (and a failed check) for a path type without one.
    virtual const QexUloKeyString& GetId() const;
    // 7, 8
    virtual const QexUloKeyString& GetRole() const;
    virtual const QexUloKeyString& GetSemantics() const;
    // 9. The attribute names in text order.
    virtual HRESULT GetSortedAttributeNames(QexUloArray<QexUloKeyString>& oNames);
    // 10. Adds every attribute name to the set.
    virtual HRESULT GetAttributeNames(QexUloSet<QexUloKeyString>& oNames);
    // 11. E_UNEXPECTED for a name that is not an attribute.
    virtual HRESULT GetAttribute(const QexUloKeyString& iName, QexPLMPathAttributeH& oAttribute);
    // 12. A new path type over the father, with one reference for the caller; E_INVALIDARG at the top.
    virtual HRESULT GetFather(QexPLMPathTypeInt** oFather);
    // 13. True when the type or the type of a father is that name.
    virtual unsigned char IsKindOf(const QexUloKeyString& iType);
    // 14. Not answered by the dictionary: false, and a line in the abnormal-end log.
    virtual unsigned char IsMinorSensitive();
    // 15. True over a dictionary path type, false over a sub-relationship.
    virtual unsigned char IsDefinedByPathType();
    // 16. A new type over the owning class or relation class, with one reference for the caller.
    virtual HRESULT GetOwnerType(QexPLMType** oType);

private:
    void Build(HQMIDicElement* object);
    HRESULT BuildAttributes();
    // The dictionary object held (sub-relationship or path type), or null.
    HQMIDicElement* Held() const;

    QexUloKeyString _type;
    QexUloKeyString _role;
    QexUloKeyString _semantics;
    HQMIDicSubRelationship* _pDicSubRelationship = nullptr; // one reference
    HQMIDicPathType* _pDicPathType = nullptr;               // one reference
    QexUloOMap<QexUloKeyString, QexPLMPathAttributeH> _attributes;
    QexUloArray<QexUloKeyString> _attributeNames;
};
