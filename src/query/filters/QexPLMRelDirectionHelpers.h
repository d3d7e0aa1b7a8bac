#pragma once
// Relation directions against strong-relationship keys, and which directions are valid between two
// types. No instance data.
#include <cstdint>

#include <qex/QexPLMStrongRelationshipId.h>
#include <qex/QexString.h>

#include <havrel/HavrelApi.h>
#include <havrel/RelDirection.h>

class QexPLMType;

class HAVREL_API QexPLMRelDirectionHelpers {
public:
    // The query-language keywords of the owned-by and instance-of links, in their two spellings.
    static const QexString ISINSTANCEOF;
    static const QexString ISOWNEDBY;
    static const QexString IsInstanceOf;
    static const QexString IsOwnedBy;

    // The strong-relationship key of directions 3 to 8; E_FAIL, key unchanged, for the others.
    static HRESULT Convert(RelDirection iDirection, QexString& oKey);
    // The direction of a strong-relationship identifier; E_FAIL, direction unchanged, for the
    // identifiers without one (3, 8 and above, negative ones).
    static HRESULT Convert(QexPLMStrongRelationshipId::eStrongRelId iId, RelDirection& oDirection);

    // 1 when the direction is valid from the source to the target type, by their meta types; 0 for a
    // null type. A meta type that cannot be computed counts as a business type.
    static unsigned char IsValid(QexPLMType* iSource, QexPLMType* iTarget, RelDirection iDirection);

private:
    static unsigned char IsValidBetween(int iSourceMetaType, int iTargetMetaType, RelDirection iDirection);
};
