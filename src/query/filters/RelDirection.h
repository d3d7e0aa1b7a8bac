#pragma once
// Navigation direction along a relation, compared as an unsigned 32-bit value. 3 to 8 stand for the
// strong-relationship keys V_InstanceOf, V_Owner, to, from, torel and fromrel.
#include <cstdint>

enum RelDirection : std::uint32_t {
    REL_RELTOBO = 0,             // from a relation to a business object, through a named link
    REL_BOTOREL = 1,             // from a business object to a relation, through a named link
    REL_OTHER = 2,               // a direction the relation rewriting does not define
    REL_ISINSTANCEOF = 3,        // V_InstanceOf
    REL_ISOWNEDBY = 4,           // V_Owner
    REL_ISTO = 5,                // to
    REL_ISFROM = 6,              // from
    REL_ISTOREL = 7,             // torel
    REL_ISFROMREL = 8,           // fromrel
    REL_RELTOREL_INSTANCEOF = 9, // from a relation to a relation, instance-of link
    REL_RELTOREL_OWNEDBY = 10,   // from a relation to a relation, owned-by link
};
