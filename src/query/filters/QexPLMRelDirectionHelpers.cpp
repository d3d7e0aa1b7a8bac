/*
 * Answers questions about relation directions from three constant tables. The two Convert
 * overloads search theirs from the top and write the out value only on a match. IsValid reduces
 * two types to their meta types and leaves the decision to IsValidBetween, which tests one bit in
 * the mask of that pair.
 */
#include <havrel/QexPLMRelDirectionHelpers.h>

#include <havrel/QexPLMType.h>

const QexString QexPLMRelDirectionHelpers::ISINSTANCEOF("ISINSTANCEOF");
const QexString QexPLMRelDirectionHelpers::ISOWNEDBY("ISOWNEDBY");
const QexString QexPLMRelDirectionHelpers::IsInstanceOf("IsInstanceOf");
const QexString QexPLMRelDirectionHelpers::IsOwnedBy("IsOwnedBy");

namespace {

using Id = QexPLMStrongRelationshipId;

struct DirectionKey {
    RelDirection direction;
    std::string_view key;
};
constexpr DirectionKey DirectionKeys[] = {
    {REL_ISINSTANCEOF, Id::sV_InstanceOf},
    {REL_ISOWNEDBY, Id::sV_Owner},
    {REL_ISTO, Id::sto},
    {REL_ISFROM, Id::sfrom},
    {REL_ISTOREL, Id::storel},
    {REL_ISFROMREL, Id::sfromrel},
};

struct IdDirection {
    Id::eStrongRelId id;
    RelDirection direction;
};
// Two identifiers share REL_ISOWNEDBY, so the way back is not exact: eV_OwnerSecondary becomes
// REL_ISOWNEDBY, and converting that to a key gives the one of V_Owner.
constexpr IdDirection IdDirections[] = {
    {Id::eV_InstanceOf, REL_ISINSTANCEOF},
    {Id::eV_Owner, REL_ISOWNEDBY},
    {Id::eV_OwnerSecondary, REL_ISOWNEDBY},
    {Id::efrom, REL_ISFROM},
    {Id::efromrel, REL_ISFROMREL},
    {Id::eto, REL_ISTO},
    {Id::etorel, REL_ISTOREL},
};

// Valid directions between business (0), relation (1) and connection or port (3) types, one bit per
// direction; any pair with another meta type accepts every direction.
constexpr std::uint32_t Directions(int from, int to) {
    std::uint32_t bits = 0;
    // Both ends are included: Directions(0, 2) is 1 + 2 + 4 = 7 and Directions(4, 4) is 16. The
    // ends must stay below 32, the width of the mask.
    for (int d = from; d <= to; ++d)
        bits |= 1u << d;
    return bits;
}
struct PairDirections {
    int source;
    int target;
    std::uint32_t valid;
};
// The order of a pair matters, source first. For {0, 3} the mask is 7 | 16 = 23, which admits
// directions 0, 1, 2 and REL_ISOWNEDBY (4) but not REL_ISINSTANCEOF (3).
constexpr PairDirections ValidDirections[] = {
    {0, 0, Directions(0, 2)},
    {0, 1, Directions(0, 6)},
    {0, 3, Directions(0, 2) | Directions(4, 4)},
    {1, 0, Directions(0, 6)},
    {1, 1, Directions(7, 10)},
    {1, 3, Directions(0, 2)},
    {3, 0, Directions(0, 2) | Directions(4, 4)},
    {3, 1, Directions(0, 2)},
    {3, 3, Directions(0, 2)},
};

} // namespace

HRESULT QexPLMRelDirectionHelpers::Convert(RelDirection iDirection, QexString& oKey) {
    for (const DirectionKey& entry : DirectionKeys)
        if (entry.direction == iDirection) {
            oKey = QexString(entry.key);
            return S_OK;
        }
    return E_FAIL;
}

HRESULT QexPLMRelDirectionHelpers::Convert(QexPLMStrongRelationshipId::eStrongRelId iId,
                                           RelDirection& oDirection) {
    for (const IdDirection& entry : IdDirections)
        if (entry.id == iId) {
            oDirection = entry.direction;
            return S_OK;
        }
    return E_FAIL;
}

unsigned char QexPLMRelDirectionHelpers::IsValidBetween(int iSourceMetaType, int iTargetMetaType,
                                                        RelDirection iDirection) {
    // The test against 32 must precede the shift, since shifting a 32-bit value by 32 or more is
    // undefined. For {1, 1} the mask is 1920: direction 9 leaves 3 after the shift, whose low bit
    // gives 1, while direction 5 leaves 60 and gives 0.
    for (const PairDirections& pair : ValidDirections)
        if (pair.source == iSourceMetaType && pair.target == iTargetMetaType)
            return iDirection < 32 && (pair.valid >> iDirection) & 1u ? 1 : 0;
    // Reached only for a pair outside the table; the direction is then not looked at, not even its
    // range.
    return 1;
}

unsigned char QexPLMRelDirectionHelpers::IsValid(QexPLMType* iSource, QexPLMType* iTarget,
                                                 RelDirection iDirection) {
    if (!iSource || !iTarget)
        return 0;
    QexPLMType::PLMMetaType source = QexPLMType::EntityType;
    QexPLMType::PLMMetaType target = QexPLMType::EntityType;
    // Set again on failure, because the failed call may have written something else into the
    // variable.
    if (FAILED(iSource->GetMetaType(source)))
        source = QexPLMType::EntityType;
    if (FAILED(iTarget->GetMetaType(target)))
        target = QexPLMType::EntityType;
    return IsValidBetween(source, target, iDirection);
}
