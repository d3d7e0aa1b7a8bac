#pragma once
// Strong relationships: the links by which relation and instance types point at other types.
#include <cstdint>
#include <string_view>

#include <qex/QexHResult.h>

class QexString;
class QexUloKeyString;

class QexPLMStrongRelationshipId {
public:
    enum eStrongRelId : std::int32_t {
        eV_InstanceOf = 0,
        eV_Owner = 1,
        eV_OwnerSecondary = 2, // named V_Owner as well
        eUpward = 3,           // no key
        efrom = 4,
        efromrel = 5,
        eto = 6,
        etorel = 7,
        eUpwardSecondary = 8, // no key
        eUnknown = 10,
    };

    static constexpr std::string_view sV_InstanceOf = "V_InstanceOf";
    static constexpr std::string_view sV_Owner = "V_Owner";
    static constexpr std::string_view sto = "to";
    static constexpr std::string_view sfrom = "from";
    static constexpr std::string_view storel = "torel";
    static constexpr std::string_view sfromrel = "fromrel";
    // Key-string forms, interned when the library loads.
    static const QexUloKeyString ksV_InstanceOf;
    static const QexUloKeyString ksV_Owner;
    // Relations of the cache-instance type, as byte strings (s) and Unicode strings (cus).
    static constexpr std::string_view sIsOwnedBy = "IsOwnedBy";
    static constexpr std::string_view cusIsOwnedBy = "IsOwnedBy";
    static constexpr std::string_view sIsCacheInstanceOf = "IsCacheInstanceOf";
    static constexpr std::string_view cusIsCacheInstanceOf = "IsCacheInstanceOf";
    static constexpr std::string_view sIsInstanceOf = "IsInstanceOf";

    // The identifier of a strong-relationship name (case-sensitive; "V_Owner" gives eV_Owner). E_FAIL,
    // out unchanged, for any other name.
    static HRESULT Convert(std::string_view name, eStrongRelId& out);
    static HRESULT Convert(const QexUloKeyString& name, eStrongRelId& out);
    // The name of an identifier. E_FAIL, out unchanged, for the identifiers without a name (3, 8 and
    // above, negative ones).
    static HRESULT Convert(eStrongRelId id, QexString& out);
    // True for the six strong-relationship names.
    static bool IsStrongRelationShip(std::string_view name);
    static bool IsStrongRelationShip(const QexUloKeyString& name);
};
