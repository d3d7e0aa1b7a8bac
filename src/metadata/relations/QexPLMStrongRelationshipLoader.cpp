/*
 * Turns the dictionary's relationship declarations into QexPLMRelation objects while a type has no
 * relation list. ComputeStrongRelation runs Compute, which chooses the dictionary class to read;
 * GetRelationships walks that class and its parents, collecting relation names and target elements
 * in a RelationshipMap; AddRelations then resolves the elements to types through their packages'
 * domains and hands the relations to QexPLMType::AddRelation. The map holds its own reference on
 * each element, so elements outlive the dictionary lists they came from. The type's relation list
 * is the result and also the mark that the work is done.
 */
#include <havrel/QexPLMStrongRelationshipLoader.h>

#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMDicQuery.h>
#include <havrel/QexPLMDomain.h>
#include <havrel/QexPLMRelation.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMTypeRelationCache.h>
#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicPackage.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/HQMIDicRelationship.h>
#include <qex/HQMIDicSubClause.h>
#include <qex/QexCheck.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexZazidirLevel.h>

using SR = QexPLMStrongRelationshipId;

namespace {

// Dictionary data may hold a cycle: parent walks stop here.
constexpr int kMaxDepth = 1000;
const char* const kCacheInstance = "CacheInstance";
// The parent walk of Compute ends at the class of this name, after its relations have been added.
const char* const kPLMInstance = "PLMInstance";

// Lets six names through. V_InstanceOf alone depends on a level: it passes while
// InstanceTypeMappingSuppressed() gives 0 and is dropped otherwise.
bool Accepted(const QexString& name) {
    const std::string_view n = name.str();
    if (n == SR::sV_InstanceOf)
        return QexZazidirLevel::InstanceTypeMappingSuppressed() == 0;
    return n == SR::sV_Owner || n == SR::sfrom || n == SR::sfromrel || n == SR::sto || n == SR::storel;
}

// The names map: a name is taken from the class it was first met on (the most derived).
bool FirstMetHere(QexUloOMap<QexString, QexString>& names, const QexString& name, const QexString& owner) {
    // One class may declare a name several times, once per target, so a repeat passes when the
    // owner is the same. If B derives from A and both declare V_Owner, B is stored first; A's
    // V_Owner then finds B as owner and is refused, so A's targets are not added to B's.
    if (const QexString* first = names.Find(name))
        return *first == owner;
    names.Insert(name, owner);
    return true;
}

// Writes name only on success; after a failed read it still holds what the caller had put in it.
HRESULT NameOf(HQMIDicElement* element, QexString& name) {
    QexUnicodeString text;
    const HRESULT hr = element->GetName(text);
    if (SUCCEEDED(hr))
        name = QexString(text.str());
    return hr;
}

} // namespace

// The inner maps hold bare pointers, so the references taken by Set are given back here.
QexPLMStrongRelationshipLoader::RelationshipMap::~RelationshipMap() {
    for (auto& [name, targets] : _map)
        for (auto& [target, element] : targets)
            if (element)
                element->Release();
}

void QexPLMStrongRelationshipLoader::RelationshipMap::Set(const QexString& name,
                                                          const QexUloKeyString& target,
                                                          HQMIDicElement* element) {
    HQMIDicElement*& held = _map.FindOrInsert(name).FindOrInsert(target);
    // The new element gains its reference before the old one loses its own: when both are the same
    // object, releasing first could destroy it.
    if (element)
        element->AddRef();
    if (held)
        held->Release();
    held = element;
}

HRESULT QexPLMStrongRelationshipLoader::ComputeStrongRelation(QexPLMType* iType) {
    if (!QEX_CHECK(iType))
        return E_UNEXPECTED;
    // A list begun by AddRelation elsewhere counts as complete too. A type for which Compute adds
    // nothing gets no list, so it is computed again on the next call.
    if (iType->HasRelationList())
        return S_OK;
    const HRESULT hr = Compute(iType);
    // A partial list would stand for a complete one: dropped, so that the next call computes again.
    if (FAILED(hr))
        iType->RelationCache()._Relations.reset();
    return hr;
}

HRESULT QexPLMStrongRelationshipLoader::Compute(QexPLMType* iType) {
    const QexPLMType::PLMMetaType meta = iType->GetMetaType();
    const bool cacheInstance = iType->IsIDEqualTo(QexString(kCacheInstance));
    // Entity and extension types end here without a list; the type whose id is CacheInstance goes
    // on whatever its meta type.
    if ((meta == QexPLMType::EntityType || meta == QexPLMType::ExtensionType) && !cacheInstance)
        return S_OK;
    if (cacheInstance) {
        const QexString ownedBy(SR::sIsOwnedBy), instanceOf(SR::sIsCacheInstanceOf);
        const QexUnicodeString ownedByAlias(SR::cusIsOwnedBy), instanceOfAlias(SR::cusIsCacheInstanceOf);
        // These two relations are built by name alone, without reading the dictionary. The null
        // targets mean no target list, so TargetCount gives 0 for them and not -1.
        for (auto [name, alias] :
             {std::pair{&ownedBy, &ownedByAlias}, std::pair{&instanceOf, &instanceOfAlias}}) {
            QexPLMRelation* relation = new QexPLMRelation(name, alias, nullptr, nullptr, nullptr);
            iType->AddRelation(relation);
            relation->Release();
        }
        return S_OK;
    }
    HQMIDicMgr_var manager;
    HRESULT hr = GetHQMIDicMgr(manager.Out());
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (!QEX_CHECK(manager))
        return E_UNEXPECTED;
    HQMIDicClass* dicClass = iType->_DicClass;
    if (dicClass) {
        QexUnicodeString coreType;
        dicClass->GetCoreTypeName(coreType);
        // The comparisons are with S_OK because an S_FALSE answer would also pass SUCCEEDED. A
        // class that misses one of the three conditions is read directly, together with its
        // parents.
        const bool instanceTyped = dicClass->HasCoreTypeName() == S_OK && dicClass->IsLevelThree() != S_OK &&
                                   (coreType.str() == QexPLMTypeId::PLMCoreInstance ||
                                    coreType.str() == QexPLMTypeId::PLMCoreRepInstance);
        if (!instanceTyped) {
            hr = _AddRelationsFromDictionary(dicClass, manager, iType);
            QEX_CHECK(SUCCEEDED(hr));
            return FAILED(hr) ? hr : S_OK;
        }
        // An instance type declared as a class takes the relations of its parents only.
        HQMIDicGenericClass_var current(dicClass);
        // Reading a parent already follows its inheritance, so a later pass may meet relations
        // added by an earlier one; AddRelation merges these by id.
        for (int depth = 0;; ++depth) {
            if (!QEX_CHECK(depth < kMaxDepth))
                return E_UNEXPECTED;
            HQMIDicGenericClass_var parent;
            // Running out of parents is a normal end: the relations gathered so far, possibly
            // none, stand.
            if (FAILED(current->GetParent(parent.Out())) || !parent)
                return S_OK;
            QexString parentName;
            NameOf(parent, parentName);
            HQMIDicRelationClass_var relationClass;
            if (!QEX_CHECK(SUCCEEDED(QexPLMDicQuery(parent, relationClass))))
                return E_UNEXPECTED;
            hr = _AddRelationsFromDictionary(relationClass, manager, iType);
            if (!QEX_CHECK(SUCCEEDED(hr)))
                return hr;
            const auto& relations = iType->RelationCache()._Relations;
            // Two relations are enough to stop. With one relation after the first parent, Size()
            // is 1 and the next parent is read; once a second name is added, Size() is 2 and the
            // walk ends.
            if (parentName.str() == kPLMInstance || (relations && relations->Size() >= 2))
                return S_OK;
            current = parent;
        }
    }
    // Reached only without _DicClass, which takes precedence. A type with neither class ends with
    // S_OK and no list.
    if (iType->_DicRelationClass) {
        hr = _AddRelationsFromDictionary(iType->_DicRelationClass, manager, iType);
        QEX_CHECK(SUCCEEDED(hr));
        return FAILED(hr) ? hr : S_OK;
    }
    return S_OK;
}

HRESULT QexPLMStrongRelationshipLoader::_AddRelationsFromDictionary(HQMIDicClass* iClass,
                                                                    HQMIDicMgr* iManager, QexPLMType* iType) {
    if (!QEX_CHECK(iClass && iType))
        return E_UNEXPECTED;
    // The map must live until AddRelations returns, since its references keep the target elements
    // alive while they are resolved.
    RelationshipMap map;
    const HRESULT hr = GetRelationships(iManager, *iClass, 1, map);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    return AddRelations(map, iType);
}

HRESULT QexPLMStrongRelationshipLoader::_AddRelationsFromDictionary(HQMIDicRelationClass* iClass,
                                                                    HQMIDicMgr* iManager, QexPLMType* iType) {
    if (!QEX_CHECK(iClass && iType))
        return E_UNEXPECTED;
    // Same two steps as for a class; the type of iClass selects the GetRelationships that reads
    // sub-clauses.
    RelationshipMap map;
    const HRESULT hr = GetRelationships(iManager, *iClass, 1, map);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    return AddRelations(map, iType);
}

HRESULT QexPLMStrongRelationshipLoader::AddRelations(const RelationshipMap& iMap, QexPLMType* iType) {
    QexIPLMCompMetaDataService* service = nullptr;
    HRESULT hr = QexPLMComponentServices::GetMetaDataService(&service);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (!QEX_CHECK(service))
        return E_UNEXPECTED;
    // From here on service holds a reference that must be given back before each return, including
    // the early one after a failed GetPackage.
    const QexPLMRepositoryName anyRepository(static_cast<const char*>(nullptr));
    for (const auto& [name, targets] : iMap.Map()) {
        QexUloList<QexPLMType> types;
        for (const auto& [targetName, element] : targets) {
            // A target without element, domain or type is left out, and the relation is still
            // created with the remaining ones.
            if (!QEX_CHECK(element))
                continue;
            HQMIDicPackage_var package;
            hr = element->GetPackage(package.Out());
            if (!QEX_CHECK(SUCCEEDED(hr))) {
                service->Release();
                return hr;
            }
            QexUnicodeString packageName;
            if (package)
                package->GetName(packageName);
            const QexString domainName(packageName.str());
            QexPLMDomain* domain = nullptr;
            // LoadDomain is the fallback when GetDomain fails or gives nothing. The pointer is
            // cleared first, so that a value left by a failed GetDomain is not taken for a domain.
            if (FAILED(service->GetDomain(domainName, &domain, anyRepository)) || !domain) {
                domain = nullptr;
                service->LoadDomain(domainName, &domain, anyRepository);
            }
            if (!domain)
                continue;
            QexPLMType* target = nullptr;
            domain->GetType(QexString(targetName.GetText().str()), target, 0);
            if (target) {
                types.Append(target);
                // The list has its own reference by now, so the one received from GetType is given
                // back.
                target->Release();
            }
            domain->Release();
        }
        QexPLMRelation* relation = new QexPLMRelation(name, nullptr, iType, types);
        // A relation type refuses V_Owner and V_InstanceOf: the refusal is the type's, the rest go on.
        iType->AddRelation(relation);
        // Gives up the reference from new: an accepted relation lives on in the type's list, a
        // merged or refused one is no longer needed.
        relation->Release();
    }
    service->Release();
    return S_OK;
}

// Reads iClass alone when iWithInheritance is 0, else its parents as well. On failure oMap may be
// partly filled; _AddRelationsFromDictionary then drops it unused.
HRESULT QexPLMStrongRelationshipLoader::GetRelationships(HQMIDicMgr* iManager, HQMIDicClass& iClass,
                                                         unsigned char iWithInheritance,
                                                         RelationshipMap& oMap) {
    if (!QEX_CHECK(iManager))
        return E_UNEXPECTED;
    QexString className;
    HRESULT hr = NameOf(&iClass, className);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    QexUloOMap<QexString, QexString> names;
    HQMIDicClass_var current(&iClass);
    for (int depth = 0; current; ++depth) {
        // depth counts from 0, so classes at depths 0 to 999 are read and a further parent gives
        // E_UNEXPECTED.
        if (!QEX_CHECK(depth < kMaxDepth))
            return E_UNEXPECTED;
        HQMIDicList elements;
        hr = current->ListElementsOfType(5, elements, 0);
        if (!QEX_CHECK(SUCCEEDED(hr))) {
            HQMIDicReleaseList(elements);
            return hr;
        }
        // The list is indexed from 1. Failures leave the loop through hr instead of returning,
        // because elements must first go to HQMIDicReleaseList.
        for (int i = 1; i <= elements.Size() && SUCCEEDED(hr); ++i) {
            QexString owner;
            hr = NameOf(current, owner);
            if (!QEX_CHECK(SUCCEEDED(hr)))
                break;
            HQMIDicRelationship_var relationship;
            // An element that is no relationship is skipped without error, unlike in the
            // relation-class walk, where a sub-clause that does not convert fails the whole read.
            if (FAILED(QexPLMDicQuery(elements[i], relationship)))
                continue;
            const HQMDicTYPE kind = relationship->GetType();
            if (kind != 5 && kind != 63)
                continue;
            QexString name;
            hr = NameOf(relationship, name);
            if (!QEX_CHECK(SUCCEEDED(hr)))
                break;
            if (!FirstMetHere(names, name, owner) || !Accepted(name))
                continue;
            HQMIDicElement_var target;
            relationship->GetTarget(target.Out());
            if (target) {
                QexString targetName;
                hr = NameOf(target, targetName);
                if (!QEX_CHECK(SUCCEEDED(hr)))
                    break;
                oMap.Set(name, QexUloKeyString(targetName), target);
            } else {
                // A relationship without target still enters its name, so that AddRelations
                // creates a relation for it with an empty type list.
                oMap.Entry(name);
            }
        }
        HQMIDicReleaseList(elements);
        if (FAILED(hr))
            return hr;
        if (iWithInheritance == 0)
            break;
        HQMIDicClass_var parent;
        current->GetParentClass(parent.Out());
        // A parent left null makes current null, which ends the loop with S_OK.
        current = parent;
    }
    return S_OK;
}

HRESULT QexPLMStrongRelationshipLoader::GetRelationships(HQMIDicMgr* iManager, HQMIDicRelationClass& iClass,
                                                         unsigned char iWithInheritance,
                                                         RelationshipMap& oMap) {
    if (!QEX_CHECK(iManager))
        return E_UNEXPECTED;
    QexString className;
    HRESULT hr = NameOf(&iClass, className);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    QexUloOMap<QexString, QexString> names;
    HQMIDicRelationClass_var current(&iClass);
    for (int depth = 0; current; ++depth) {
        if (!QEX_CHECK(depth < kMaxDepth))
            return E_UNEXPECTED;
        // Read once per class, since the sub-clauses listed below share this owner.
        QexString owner;
        hr = NameOf(current, owner);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        HQMIDicList clauses;
        hr = current->ListSubClauses(clauses, 0);
        if (!QEX_CHECK(SUCCEEDED(hr))) {
            HQMIDicReleaseList(clauses);
            return hr;
        }
        for (int i = 1; i <= clauses.Size() && SUCCEEDED(hr); ++i) {
            HQMIDicSubClause_var clause;
            if (!QEX_CHECK(SUCCEEDED(QexPLMDicQuery(clauses[i], clause)))) {
                hr = E_UNEXPECTED;
                break;
            }
            QexString name;
            hr = NameOf(clause, name);
            if (!QEX_CHECK(SUCCEEDED(hr)))
                break;
            if (!FirstMetHere(names, name, owner) || !Accepted(name))
                continue;
            HQMIDicList targets;
            hr = clause->ListTargets(targets);
            // targets is released even after a failed call, in case entries were already put in
            // it.
            if (!QEX_CHECK(SUCCEEDED(hr))) {
                HQMIDicReleaseList(targets);
                break;
            }
            // Made before the targets are read, so that a sub-clause with none, or with only
            // unusable ones, still yields a relation.
            oMap.Entry(name);
            for (int t = 1; t <= targets.Size(); ++t) {
                if (!targets[t])
                    continue;
                QexString targetName;
                if (!QEX_CHECK(SUCCEEDED(NameOf(targets[t], targetName))))
                    continue;
                // Set takes its own reference, so the element stays valid in the map after targets
                // is released below.
                oMap.Set(name, QexUloKeyString(targetName), targets[t]);
            }
            HQMIDicReleaseList(targets);
        }
        HQMIDicReleaseList(clauses);
        if (FAILED(hr))
            return hr;
        if (iWithInheritance == 0)
            break;
        HQMIDicRelationClass_var parent;
        current->GetParentRelationClass(parent.Out());
        current = parent;
    }
    return S_OK;
}
