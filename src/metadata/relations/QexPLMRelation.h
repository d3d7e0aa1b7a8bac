#pragma once
// One relation that leaves a PLM type: a strong relationship ("V_Owner", "V_InstanceOf", "from",
// "to", ...) or a semantic sub-relationship declared on the type. It knows the name of the type it
// leaves, the identifiers of the types it may point to (none: no target list; an empty list: any
// type) and the dictionary object it was built over, from which cardinality, visibility,
// multi-valuedness and semantic-relation texts are read on each request.
#include <memory>

#include <havrel/HavrelApi.h>
#include <havrel/QexPLMBaseObject.h>
#include <qex/QexListPtr.h>
#include <qex/QexListVal.h>
#include <qex/QexPLMStrongRelationshipId.h>
#include <qex/QexPLMTypeId.h>
#include <qex/QexUloList.h>

class HQMIDicRelationship;
class HQMIDicSubRelationship;
class QexIPLMProviderDesc;
class QexMetaClass;
class QexPLMType;
class QexSemanticRelationMetaData;

class HAVREL_API QexPLMRelation : public QexPLMBaseObject {
public:
    QexPLMRelation(const QexString& iName, QexIPLMProviderDesc* iProvider, QexPLMType* iFrom,
                   const QexUloList<QexPLMType>& iTargets);
    // No target list when iTargets is null.
    QexPLMRelation(const QexString* iName, const QexUnicodeString* iAlias, QexIPLMProviderDesc* iProvider,
                   QexPLMType* iFrom, QexListPtrQexPLMType* iTargets);
    QexPLMRelation(HQMIDicRelationship* iRelationship, QexIPLMProviderDesc* iProvider, QexPLMType* iFrom,
                   const QexUloList<QexPLMType>& iTargets);
    QexPLMRelation(HQMIDicRelationship* iRelationship, QexIPLMProviderDesc* iProvider, QexPLMType* iFrom,
                   QexListPtrQexPLMType* iTargets);
    // Never a target list.
    QexPLMRelation(HQMIDicSubRelationship* iSubRelationship, QexIPLMProviderDesc* iProvider,
                   QexPLMType* iFrom);
    QexPLMRelation(const QexPLMRelation&) = delete;
    QexPLMRelation& operator=(const QexPLMRelation&) = delete;

    static QexMetaClass* MetaObject();
    static const char* ClassName();
    static const GUID& ClassId();
    QexMetaClass* GetMetaObject() const override;
    const char* IsA() const override;
    int IsAKindOf(const char* name) const override;

    // 18. The dictionary relationship's tag; E_FAIL without relationship.
    HRESULT GetNLSTag(QexUnicodeString& oTag) override;
    // 19. E_INVALIDARG without from-type name.
    virtual HRESULT From(QexString& oName);
    // 20. A new copy owned by the caller, or null without from-type name; *oName must be null.
    virtual HRESULT From(QexString** oName);
    // 21. The target types the metadata service knows, each held by the list; oTypes must be empty.
    virtual HRESULT To(QexUloList<QexPLMType>& oTypes);
    // 22. A new list owned by the caller, with the caller holding each entry; *oTypes must be null.
    virtual HRESULT To(QexListPtrQexPLMType** oTypes);
    // 23. 0 without target list, -1 for an empty one (any type), else the number of targets.
    virtual HRESULT TargetCount(int* oCount);
    // 24. S_OK visible, S_FALSE hidden.
    virtual HRESULT IsVisible();
    // 25-27. The semantic-relation texts of the sub-relationship; E_FAIL without one.
    virtual HRESULT GetType(QexUnicodeString* oType) const;
    virtual HRESULT GetCategory(QexUnicodeString* oCategory) const;
    virtual HRESULT GetRole(QexUnicodeString* oRole) const;
    // 28. Both 1 when not multi-valued; otherwise the dictionary's two cardinalities.
    virtual HRESULT GetCardinality(int* oFirst, int* oSecond);
    // 29, 30
    virtual unsigned char IsSemanticRelation();
    virtual unsigned char IsMultiValuated();

    // The strong-relationship identifier of the name; eUnknown (10) for another name.
    QexPLMStrongRelationshipId::eStrongRelId GetRelId();

protected:
    ~QexPLMRelation() override;

    // Merges the targets of another relation of the same name into this one (S_FALSE for another name).
    HRESULT UpdateTargets(QexPLMRelation& iOther);

private:
    friend class QexPLMType;
    friend struct QexPLMRelationPeer; // tests

    void SetFrom(QexPLMType* iFrom);
    void TakeRelationship(HQMIDicRelationship* iRelationship);
    void AppendTargets(const QexUloList<QexPLMType>& iTargets, bool plainMode);
    HRESULT _IsHQMIDicVisible();
    HRESULT _GetHQMIDicSRMD(QexSemanticRelationMetaData& oData) const;
    HRESULT _GetHQMIDicCardinality(int* oFirst, int* oSecond);

    std::unique_ptr<QexString> _pFromTypeName;
    std::unique_ptr<QexListValQexPLMTypeId> _pTargetList;
    HQMIDicRelationship* _pDicRelationship = nullptr;       // one reference
    HQMIDicSubRelationship* _pDicSubRelationship = nullptr; // one reference
};
