/*
 * Converts between strong-relationship names and identifiers by scanning one table in either
 * direction. The key-string overloads hand their text to the string_view ones, and
 * IsStrongRelationShip is a name conversion whose identifier is dropped. Whatever the table lacks
 * gives E_FAIL.
 */
#include <qex/QexPLMStrongRelationshipId.h>

#include <qex/QexString.h>
#include <qex/QexUloKeyString.h>

namespace {

using Id = QexPLMStrongRelationshipId;

struct Named {
    Id::eStrongRelId id;
    std::string_view name;
};

// The secondary owner identifier shares the owner's name and comes after it, so that a name converts
// to the first entry that bears it.
constexpr Named kNames[] = {
    {Id::eV_InstanceOf, Id::sV_InstanceOf}, {Id::eV_Owner, Id::sV_Owner}, {Id::efrom, Id::sfrom},
    {Id::efromrel, Id::sfromrel},           {Id::eto, Id::sto},           {Id::etorel, Id::storel},
    {Id::eV_OwnerSecondary, Id::sV_Owner},
};

} // namespace

const QexUloKeyString QexPLMStrongRelationshipId::ksV_InstanceOf(sV_InstanceOf);
const QexUloKeyString QexPLMStrongRelationshipId::ksV_Owner(sV_Owner);

HRESULT QexPLMStrongRelationshipId::Convert(std::string_view name, eStrongRelId& out) {
    for (const Named& n : kNames) {
        if (n.name == name) {
            out = n.id;
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT QexPLMStrongRelationshipId::Convert(const QexUloKeyString& name, eStrongRelId& out) {
    return Convert(std::string_view(name.GetText()), out);
}

// Both owner identifiers, 1 and 2, give "V_Owner", so going from identifier to name and back turns
// 2 into 1.
HRESULT QexPLMStrongRelationshipId::Convert(eStrongRelId id, QexString& out) {
    for (const Named& n : kNames) {
        if (n.id == id) {
            out = QexString(n.name);
            return S_OK;
        }
    }
    return E_FAIL;
}

bool QexPLMStrongRelationshipId::IsStrongRelationShip(std::string_view name) {
    // Left uninitialised because Convert writes it only on success and its value is not read here.
    eStrongRelId id;
    return SUCCEEDED(Convert(name, id));
}

bool QexPLMStrongRelationshipId::IsStrongRelationShip(const QexUloKeyString& name) {
    return IsStrongRelationShip(std::string_view(name.GetText()));
}
