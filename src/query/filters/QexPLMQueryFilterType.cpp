/*
 * Gathers one type's share of a query filter. The adding methods store their item in a container
 * of its own and raise the matching classification bit, which lets IsEmpty answer without looking
 * into the containers. An attribute given by name is first resolved through the type and then
 * takes the same path as one given by pointer. The two constructors that start a new part seed the
 * select criteria, so reads of the usual kinds find a value before anything is added.
 */
#include "QexPLMQueryFilterType.h"

#include <qex/QexCheck.h>

#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMQFTypeClassifCst.h>
#include <havrel/QexPLMType.h>

namespace {

constexpr short kDefaultMask = 64;

} // namespace

QexPLMQueryFilterType::QexPLMQueryFilterType() {
    _defaultCriteria();
}

QexPLMQueryFilterType::QexPLMQueryFilterType(QexPLMType* iType) : _type(iType) {
    QEX_CHECK(iType);
    _defaultCriteria();
}

QexPLMQueryFilterType::QexPLMQueryFilterType(const QexPLMQueryFilterType& other) = default;
QexPLMQueryFilterType& QexPLMQueryFilterType::operator=(const QexPLMQueryFilterType& other) = default;
QexPLMQueryFilterType::~QexPLMQueryFilterType() = default;

void QexPLMQueryFilterType::_defaultCriteria() {
    // Kinds 1 to 4 start at 1; kind 0 gets no entry. A table that already holds something is left
    // alone, so chosen values are not overwritten.
    if (_criteria.IsEmpty())
        for (std::int32_t kind = 1; kind <= 4; ++kind)
            _criteria.Insert(kind, 1);
}

HRESULT QexPLMQueryFilterType::AddAttr(const QexUloKeyString& iName) {
    if (!QEX_CHECK(_type.Get()))
        return E_INVALIDARG;
    QexPLMAttribute* raw = nullptr;
    const HRESULT hr = _type->GetAttribute(kDefaultMask, iName, raw);
    QexUloSR<QexPLMAttribute> attribute;
    // Attached before the result is tested, so whatever the lookup handed out is let go on every
    // way out.
    attribute.Attach(raw);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // A lookup may succeed and still give no attribute; that is reported as a bad argument.
    if (!QEX_CHECK(attribute.Get()))
        return E_INVALIDARG;
    return AddAttr(attribute.Get());
}

HRESULT QexPLMQueryFilterType::AddAttr(QexPLMAttribute* iAttribute) {
    if (!QEX_CHECK(iAttribute))
        return E_INVALIDARG;
    // Raising the bit before the duplicate search does no harm: a duplicate means the list already
    // holds an attribute.
    _classification |= QexPLMQFTypeClassifCst::s().Attributes;
    // Each lookup may hand out its own object: an attribute is the same when its identifier is.
    QexString id;
    iAttribute->GetId(id);
    for (QexPLMAttribute* held : _attributes) {
        QexString heldId;
        // The pointer test comes first and spares the identifier lookup; a held attribute whose
        // identifier cannot be read counts as different.
        if (held == iAttribute || (SUCCEEDED(held->GetId(heldId)) && heldId == id))
            return S_OK;
    }
    _attributes.Append(iAttribute);
    return S_OK;
}

HRESULT QexPLMQueryFilterType::AddAssociatedObj(QexPLMStrongRelationshipId::eStrongRelId iId) {
    // Unlike attributes, identifiers are not checked for duplicates: adding one twice lists it
    // twice.
    _associated.Append(iId);
    _classification |= QexPLMQFTypeClassifCst::s().AssociatedObjects;
    return S_OK;
}

HRESULT QexPLMQueryFilterType::AddFilterSelectCriteria(QueryInfo iKind, QueryValue iValue) {
    // Overwrites the seeded default or enters a new kind. Setting kind 2 to 3 and then back to 1
    // leaves 1 in the table, but the SelectCriteria bit stays raised.
    _criteria.FindOrInsert(iKind) = iValue;
    if (iValue != 1)
        _classification |= QexPLMQFTypeClassifCst::s().SelectCriteria;
    return S_OK;
}

HRESULT QexPLMQueryFilterType::AddMandatorySemanticRelation(const QexUloKeyString& iName) {
    _relations.Insert(iName);
    _classification |= QexPLMQFTypeClassifCst::s().MandatorySemanticRelations;
    return S_OK;
}

QueryValue QexPLMQueryFilterType::GetFilterSelectCriteria(QueryInfo iKind) const {
    const std::int32_t* value = _criteria.Find(iKind);
    if (!QEX_CHECK(value))
        return QueryValue(1);
    return QueryValue(*value);
}

QexUloList<QexPLMAttribute> QexPLMQueryFilterType::GetListAttr() const {
    return _attributes;
}

QexUloArray<QexPLMStrongRelationshipId::eStrongRelId> QexPLMQueryFilterType::ListAssociatedObj() const {
    return _associated;
}

QexPLMType* QexPLMQueryFilterType::GetType() const {
    if (_type)
        _type->AddRef();
    return _type.Get();
}

int QexPLMQueryFilterType::Compare(const QexPLMQueryFilterType& other) const {
    if (!_type)
        return 1;
    // The type comparison is never handed a null type.
    if (!other._type)
        return -1;
    return _type->CompareTo(other._type.Get());
}

unsigned int QexPLMQueryFilterType::Hash() const {
    return _type ? _type->Hash() : QexUloKeyString().ComputeHashKey();
}
