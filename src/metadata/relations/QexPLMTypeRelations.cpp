// The relations and sub-relations of a PLM type, the business types that may own its instances and
// its preferred instance.
#include <string>

#include <havrel/QexPLMConnectionTools.h>
#include <havrel/QexPLMNoInstTypeMapping.h>
#include <havrel/QexPLMStrongRelationshipLoader.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMTypeRelationCache.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/HQMIDicSubRelationship.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexStringTokenizer.h>

using SR = QexPLMStrongRelationshipId;

namespace {

// Bounds the parent walk of GetPreferedInstanceWithInheritance, which would not end if the
// dictionary's parents formed a cycle.
constexpr int kMaxDepth = 1000;

// On a relation type, V_InstanceOf and V_Owner are refused: a failed check with this text.
bool RefusedOnRelationType(QexPLMType& type, const QexPLMRelation& relation) {
    // Returns true when the relation is refused, so callers stop on true. Types of another meta
    // type are never refused anything, and the assertion is raised only for a real refusal.
    if (type.GetMetaType() != QexPLMType::RelationType)
        return false;
    const QexUloKeyString id = relation.GetId(0);
    if (id != SR::ksV_InstanceOf && id != SR::ksV_Owner)
        return false;
    QexAssertionFailed("***ERROR*** With no instance type mapping project, V_InstanceOf/V_Owner cannot be "
                       "found on RelatioType",
                       __FILE__, __LINE__);
    return true;
}

} // namespace

// Defined where QexPLMTypeRelationCache is a complete type, so that delete runs the destructors of
// the lists and maps it holds.
void QexPLMType::RelationCacheDeleter::operator()(QexPLMTypeRelationCache* cache) const {
    delete cache;
}

// Creates the cache on first use. Code that reads _relationCache directly must come after a call
// that has gone through here, or after HasRelationList has answered true.
QexPLMTypeRelationCache& QexPLMType::RelationCache() {
    if (!_relationCache)
        _relationCache.reset(new QexPLMTypeRelationCache);
    return *_relationCache;
}

// The cache may exist for its other parts, such as sub-relations, while the strong relations are
// still absent, so both pointers are tested.
bool QexPLMType::HasRelationList() const {
    return _relationCache && _relationCache->_Relations;
}

HRESULT QexPLMType::AddRelation(QexPLMRelation* iRelation) {
    if (!QEX_CHECK(iRelation))
        return E_UNEXPECTED;
    auto& relations = RelationCache()._Relations;
    if (!relations)
        relations = std::make_unique<QexUloList<QexPLMRelation>>();
    // One entry per id: a second relation with the same id is not appended, its targets are merged
    // into the first. With "from" to A in the list, adding "from" to B leaves one "from" relation,
    // updated by UpdateTargets.
    for (int i = 1; i <= relations->Size(); ++i) {
        QexPLMRelation* existing = (*relations)[i];
        if (existing && existing->CompareId(iRelation->GetId(0)))
            return existing->UpdateTargets(*iRelation);
    }
    if (RefusedOnRelationType(*this, *iRelation))
        return E_FAIL;
    // The list takes its own reference; the caller still owns the one it came with and releases
    // it.
    relations->Append(iRelation);
    return S_OK;
}

HRESULT QexPLMType::AddRelations(QexListPtrQexPLMRelation* iRelations) {
    if (!iRelations)
        return E_INVALIDARG;
    HRESULT hr = S_OK;
    for (int i = 1; i <= iRelations->Size(); ++i) {
        QexPLMRelation* relation = (*iRelations)[i];
        if (!QEX_CHECK(relation))
            return E_UNEXPECTED;
        hr = AddRelation(relation);
        // E_FAIL is what AddRelation gives for a refused relation, so it does not keep the
        // following ones from being added. Another failure stops the loop, and relations added
        // before it stay.
        if (FAILED(hr) && hr != E_FAIL)
            return hr;
    }
    return hr;
}

// oRelation must be null on entry and receives a reference that the caller releases. E_FAIL covers
// both a type without list and a list without this relation.
HRESULT QexPLMType::GetRelation(QexPLMStrongRelationshipId::eStrongRelId iId, QexPLMRelation*& oRelation) {
    if (oRelation)
        return E_INVALIDARG;
    const HRESULT hr = QexPLMStrongRelationshipLoader::ComputeStrongRelation(this);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // Relation types carry from and to in place of the two instance relations. A request for
    // eV_Owner is therefore searched as efrom, and one for eV_InstanceOf as eto.
    if (GetMetaType() == RelationType) {
        if (iId == SR::eV_Owner)
            iId = SR::efrom;
        else if (iId == SR::eV_InstanceOf)
            iId = SR::eto;
    }
    if (!HasRelationList())
        return E_FAIL;
    for (QexPLMRelation* relation : *_relationCache->_Relations) {
        if (!relation)
            continue;
        // Tested before the id comparison, so a refused entry ends the search even when the wanted
        // relation comes later in the list.
        if (RefusedOnRelationType(*this, *relation))
            return E_FAIL;
        if (relation->GetRelId() == iId) {
            relation->AddRef();
            oRelation = relation;
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT QexPLMType::GetRelation(QexString* iName, RelDirection, QexPLMRelation** oRelation) {
    if (!iName || !oRelation || *oRelation)
        return E_INVALIDARG;
    SR::eStrongRelId id = SR::eUnknown;
    // The name is turned into an identifier first, so the lookup and the V_Owner and V_InstanceOf
    // replacement are those of the other overload.
    if (!QEX_CHECK(SUCCEEDED(SR::Convert(iName->str(), id))))
        return E_INVALIDARG;
    return GetRelation(id, *oRelation);
}

// False stands for a failed computation as well as for an absent relation. Unlike GetRelation, it
// compares the name's key with the relation's id and does not go through eStrongRelId.
bool QexPLMType::HasRelation(const QexUnicodeString& iName) {
    if (!QEX_CHECK(SUCCEEDED(QexPLMStrongRelationshipLoader::ComputeStrongRelation(this))))
        return false;
    if (!HasRelationList())
        return false;
    // The replacement works on this copy, so iName stays as the caller gave it.
    QexString name(iName.str());
    if (!QEX_CHECK(
            SUCCEEDED(QexPLMNoInstTypeMapping::ReplaceV_OwnerAndV_InstanceOfByFromAndToIfNeeded(this, name))))
        return false;
    const QexUloKeyString key(name);
    for (QexPLMRelation* relation : *_relationCache->_Relations) {
        if (!relation)
            continue;
        if (RefusedOnRelationType(*this, *relation))
            return false;
        if (relation->CompareId(key))
            return true;
    }
    return false;
}

HRESULT QexPLMType::ListRelations(QexUloList<QexPLMRelation>& oRelations, int iOnlyVisible) {
    const HRESULT hr = QexPLMStrongRelationshipLoader::ComputeStrongRelation(this);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    // No list is not an error: the type simply has no strong relations to report.
    if (!HasRelationList())
        return S_OK;
    for (QexPLMRelation* relation : *_relationCache->_Relations) {
        if (!relation)
            continue;
        if (RefusedOnRelationType(*this, *relation))
            return E_FAIL;
        // IsVisible answers S_FALSE for a hidden relation, which SUCCEEDED would accept, hence the
        // comparison with S_OK. Relations are appended to what oRelations already holds.
        if (iOnlyVisible == 0 || relation->IsVisible() == S_OK)
            oRelations.Append(relation);
    }
    return S_OK;
}

HRESULT QexPLMType::ListRelations(QexListPtrQexPLMRelation** oRelations, int iOnlyVisible) {
    if (!oRelations || *oRelations)
        return E_INVALIDARG;
    QexUloList<QexPLMRelation> relations;
    const HRESULT hr = ListRelations(relations, iOnlyVisible);
    // Without a relation list *oRelations stays null and the result is S_OK. If a list exists but
    // the visibility filter leaves nothing, the caller gets an empty list instead.
    if (FAILED(hr) || !HasRelationList())
        return hr;
    *oRelations = new QexListPtrQexPLMRelation();
    for (QexPLMRelation* relation : relations) {
        // The caller owns a reference on each entry, separate from the one the local list gives up
        // at the end.
        relation->AddRef();
        (*oRelations)->Append(relation);
    }
    return S_OK;
}

HRESULT QexPLMType::_ComputeSubRelation() {
    QexUnicodeString key;
    HRESULT hr = QexPLMConnectionTools::GetRepoOfAllConnectedProv(key);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    QexPLMTypeRelationCache& cache = RelationCache();
    // The sub-relations are valid for one set of connected providers. Filled under key K1, they
    // are kept while the key is still K1 and rebuilt when it becomes K2. The flag is needed
    // besides the list because a type without sub-relations has a null list even when done.
    if (cache._SubRelationsDone && key == cache._SubRelationsRepoKey)
        return S_OK;
    cache._SubRelationsRepoKey = key;
    cache._SubRelationsDone = true;
    cache._SubRelations.reset();
    if (!_DicClass && !_DicRelationClass)
        return S_OK;
    QexUloList<HQMIDicSubRelationship> subs;
    hr = QexPLMPathTypeHLoader::GetSubRelation(_DicClass, _DicRelationClass, 1, subs);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    for (HQMIDicSubRelationship* sub : subs) {
        QexPLMRelation* relation = new QexPLMRelation(sub, nullptr, this);
        if (!cache._SubRelations)
            cache._SubRelations = std::make_unique<QexUloList<QexPLMRelation>>();
        cache._SubRelations->Append(relation);
        // The list keeps the relation alive; the reference from new is no longer needed.
        relation->Release();
    }
    return S_OK;
}

// Appends without looking for duplicates, unlike AddRelation. What is added lasts until
// _ComputeSubRelation rebuilds the list.
HRESULT QexPLMType::AddSubRelation(QexPLMRelation* iRelation) {
    auto& subs = RelationCache()._SubRelations;
    if (!subs)
        subs = std::make_unique<QexUloList<QexPLMRelation>>();
    if (iRelation)
        subs->Append(iRelation);
    return S_OK;
}

HRESULT QexPLMType::ListSubRelations(QexUloList<QexPLMRelation>& oRelations, int iOnlyVisible) {
    const HRESULT hr = _ComputeSubRelation();
    if (FAILED(hr))
        return hr;
    // _relationCache can be read directly because a successful _ComputeSubRelation has created it.
    if (const auto& subs = _relationCache->_SubRelations)
        for (QexPLMRelation* relation : *subs)
            if (relation && (iOnlyVisible == 0 || relation->IsVisible() == S_OK))
                oRelations.Append(relation);
    return S_OK;
}

HRESULT QexPLMType::ListSubRelations(QexListPtrQexPLMRelation** oRelations, int iOnlyVisible) {
    if (!oRelations || *oRelations)
        return E_INVALIDARG;
    QexUloList<QexPLMRelation> relations;
    const HRESULT hr = ListSubRelations(relations, iOnlyVisible);
    // Same contract as the list of strong relations: null with S_OK when there is no list, an
    // empty list when the filter removes all entries.
    if (FAILED(hr) || !_relationCache->_SubRelations)
        return hr;
    *oRelations = new QexListPtrQexPLMRelation();
    for (QexPLMRelation* relation : relations) {
        relation->AddRef();
        (*oRelations)->Append(relation);
    }
    return S_OK;
}

HRESULT QexPLMType::GetSubRelation(QexString& iCategory, QexString& iRole, QexPLMRelation** oRelation,
                                   int iOnlyVisible) {
    if (!oRelation || *oRelation)
        return E_INVALIDARG;
    const HRESULT hr = _ComputeSubRelation();
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    QexUloList<QexPLMRelation> working;
    if (const auto& subs = _relationCache->_SubRelations)
        for (QexPLMRelation* relation : *subs)
            if (iOnlyVisible == 0 || !relation || relation->IsVisible() == S_OK)
                working.Append(relation);
    if (working.Size() == 0)
        return E_FAIL;
    for (QexPLMRelation* relation : working) {
        QexUnicodeString category, role;
        // An entry whose category or role cannot be read ends the search with E_FAIL, even if a
        // match would follow. A relation built without sub-relationship is such an entry.
        if (!relation || FAILED(relation->GetCategory(&category)) || FAILED(relation->GetRole(&role)))
            return E_FAIL;
        // Both texts must be equal; a relation with the right category and another role is passed
        // over.
        if (category.str() == iCategory.str() && role.str() == iRole.str()) {
            relation->AddRef();
            *oRelation = relation;
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT QexPLMType::GetInstantiationOwnerTypes(QexUloList<QexPLMType>& oTypes) {
    QexPLMTypeRelationCache& cache = RelationCache();
    if (GetMetaType() == RelationType) {
        if (cache._InstantiationOwnerTypes.Size() == 0) {
            oTypes.RemoveAll();
            return E_INVALIDARG;
        }
        QexAssertionFailed("owner types on a relation type", __FILE__, __LINE__);
        return E_UNEXPECTED;
    }
    if (!cache._InstantiationOwnerTypesDone) {
        QexUnicodeString value;
        GetPropertyValueWithInheritance(QexUnicodeString("InstantiationOwnerTypes"), value);
        // Kept aside and stored only once complete.
        QexUloList<QexPLMType> found;
        // Without a property value, BusinessType is the single owner type. Failing to get it
        // returns before the done flag is set.
        if (value.IsEmpty()) {
            QexPLMType* business = nullptr;
            const HRESULT hr = QexPLMTypeH("BusinessType").GetPLMType(&business);
            if (!QEX_CHECK(SUCCEEDED(hr) && business))
                return FAILED(hr) ? hr : E_FAIL;
            found.Append(business);
            business->Release();
        } else {
            QexStringTokenizer tokens(value.str(), ";");
            // "None" ends the list as an empty token does: "A;None;B" gives A alone, and "None" by
            // itself gives an empty list that is still stored as done.
            for (QexUnicodeString token = tokens.GetNextToken(); !token.IsEmpty() && token.str() != "None";
                 token = tokens.GetNextToken()) {
                QexPLMType* owner = QexPLMTypeH(token.str()).GivePLMType();
                // A name for which no type is found is skipped, and the remaining names are still
                // read.
                if (!owner)
                    continue;
                // A type that is no entity type is reported in the trace, when tracing is active,
                // and is still appended below.
                if (owner->GetMetaType() != EntityType && QexEktXmlTraces::IsActive()) {
                    const std::string text =
                        "***ERROR*** Property \"InstantiationOwnerTypes\" found on bo type " +
                        GetId(0).GetText().str() +
                        " is wrong. Here is an invalid bo type: " + owner->GetId(0).GetText().str();
                    QexEktXmlTraces::Write("QexPLMType::GetInstantiationOwnerTypes", "Error", "ADP",
                                           text.c_str());
                }
                found.Append(owner);
                owner->Release();
            }
        }
        // Done only once complete: a failure is answered again by the next call.
        cache._InstantiationOwnerTypes = found;
        cache._InstantiationOwnerTypesDone = true;
    }
    // Replaces the contents of oTypes, where ListRelations appends to its list.
    oTypes = cache._InstantiationOwnerTypes;
    return S_OK;
}

// Gives the name from the nearest class that has a preferred instance, starting with the type's
// own class. oName is cleared first, so it is empty when the walk finds none and E_FAIL is
// returned.
HRESULT QexPLMType::GetPreferedInstanceWithInheritance(QexUnicodeString& oName) {
    oName = QexUnicodeString();
    if (!_DicClass)
        return E_FAIL;
    HQMIDicClass_var current(_DicClass);
    for (int depth = 0; current; ++depth) {
        if (!QEX_CHECK(depth < kMaxDepth))
            return E_UNEXPECTED;
        HQMIDicClass_var preferred;
        current->GetPreferedInstance(preferred.Out());
        // The second accessor is asked only when the first gives nothing, and both are tried on a
        // class before its parent, so a derived class wins over its base.
        if (!preferred)
            current->GetPreferedInstance2(preferred.Out());
        if (preferred)
            return preferred->GetName(oName);
        HQMIDicClass_var parent;
        current->GetParentClass(parent.Out());
        current = parent;
    }
    return E_FAIL;
}
