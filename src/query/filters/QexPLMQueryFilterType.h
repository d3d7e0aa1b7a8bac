#pragma once
// What a query filter asks for one PLM type: attributes to select, strongly related objects to bring
// along, select criteria and mandatory semantic relations, with the classification of what was added
// (bits are only ever set). Ordered and hashed by type alone: one part per type in a collection.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMType.h>
#include <havrel/QueryInfo.h>
#include <qex/QexHResult.h>
#include <qex/QexPLMStrongRelationshipId.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloList.h>
#include <qex/QexUloOMap.h>
#include <qex/QexUloOrderedOSet.h>
#include <qex/QexUloSR.h>

class HAVREL_API QexPLMQueryFilterType {
public:
    QexPLMQueryFilterType();
    // A null type is a failed check; the part is built without one.
    explicit QexPLMQueryFilterType(QexPLMType* iType);
    QexPLMQueryFilterType(const QexPLMQueryFilterType& other);
    QexPLMQueryFilterType& operator=(const QexPLMQueryFilterType& other);
    ~QexPLMQueryFilterType();

    // Looked up on the type under the default mask; E_INVALIDARG when the type has no such attribute
    // or the part has no type.
    HRESULT AddAttr(const QexUloKeyString& iName);
    HRESULT AddAttr(QexPLMAttribute* iAttribute);
    HRESULT AddAssociatedObj(QexPLMStrongRelationshipId::eStrongRelId iId);
    // A value other than 1 marks the part as holding select criteria.
    HRESULT AddFilterSelectCriteria(QueryInfo iKind, QueryValue iValue);
    HRESULT AddMandatorySemanticRelation(const QexUloKeyString& iName);

    // 1, after a failed check, for a kind never entered.
    QueryValue GetFilterSelectCriteria(QueryInfo iKind) const;
    QexUloList<QexPLMAttribute> GetListAttr() const;
    QexUloArray<QexPLMStrongRelationshipId::eStrongRelId> ListAssociatedObj() const;
    const QexUloOrderedOSet<QexUloKeyString>& GetMandatorySemanticRelations() const { return _relations; }
    // One reference for the caller, or null.
    QexPLMType* GetType() const;
    // True when none of the flag bits is set.
    bool IsEmpty(int iFlags) const { return (_classification & iFlags) == 0; }
    std::uint16_t GetClassification() const { return _classification; }

    int Compare(const QexPLMQueryFilterType& other) const;
    unsigned int Hash() const;

private:
    void _defaultCriteria();

    QexUloSR<QexPLMType> _type;
    QexUloList<QexPLMAttribute> _attributes;
    QexUloArray<QexPLMStrongRelationshipId::eStrongRelId> _associated;
    QexUloOMap<std::int32_t, std::int32_t> _criteria;
    QexUloOrderedOSet<QexUloKeyString> _relations;
    std::uint16_t _classification = 0;
};
