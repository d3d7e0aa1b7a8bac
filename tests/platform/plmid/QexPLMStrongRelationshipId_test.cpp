/*
 * Checks the conversions between relationship identifiers and their names, for plain and for key
 * strings. A single table drives both directions: the identifier is turned into a name, and that
 * name, where there is one, back into the identifier.
 */
#include <gtest/gtest.h>

#include <qex/QexPLMStrongRelationshipId.h>
#include <qex/QexString.h>
#include <qex/QexUloKeyString.h>

namespace {

using Id = QexPLMStrongRelationshipId;

TEST(QexPLMStrongRelationshipId, NamesAndIdentifiersConvertBothWays) {
    struct Case {
        int id;
        const char* name; // null: the identifier has no name
    };
    const Case cases[] = {
        {0, "V_InstanceOf"}, {1, "V_Owner"}, {2, "V_Owner"}, {3, nullptr}, {4, "from"},   {5, "fromrel"},
        {6, "to"},           {7, "torel"},   {8, nullptr},   {9, nullptr}, {10, nullptr}, {-1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QexString name("kept");
        EXPECT_EQ(Id::Convert(static_cast<Id::eStrongRelId>(c.id), name), c.name ? S_OK : E_FAIL);
        // A failed conversion leaves the caller's string as it was.
        EXPECT_EQ(name, c.name ? c.name : "kept");
        // Identifiers 1 and 2 share the name V_Owner, which converts back to 1, so the return trip
        // cannot hold for 2.
        if (c.name && c.id != 2) {
            Id::eStrongRelId back = Id::eUnknown;
            EXPECT_EQ(Id::Convert(c.name, back), S_OK);
            EXPECT_EQ(back, c.id);
            EXPECT_TRUE(Id::IsStrongRelationShip(c.name));
        }
    }
    EXPECT_EQ(Id::sV_Owner, "V_Owner");
    EXPECT_EQ(Id::storel, "torel");
}

TEST(QexPLMStrongRelationshipId, KeyStringForms) {
    EXPECT_EQ(Id::ksV_Owner, QexUloKeyString("V_Owner"));
    EXPECT_EQ(Id::ksV_InstanceOf, QexUloKeyString("V_InstanceOf"));
    Id::eStrongRelId id = Id::eUnknown;
    EXPECT_EQ(Id::Convert(QexUloKeyString("fromrel"), id), S_OK);
    EXPECT_EQ(id, Id::efromrel);
    EXPECT_EQ(Id::Convert(QexUloKeyString("IsOwnedBy"), id), E_FAIL);
    EXPECT_TRUE(Id::IsStrongRelationShip(Id::ksV_InstanceOf));
    EXPECT_FALSE(Id::IsStrongRelationShip(QexUloKeyString()));
}

TEST(QexPLMStrongRelationshipId, OtherNamesAreNotStrongRelationships) {
    // Names match exactly: another case or a trailing blank is enough to be refused, and the
    // output then keeps its previous value.
    for (const char* name : {"", "v_owner", "V_Owner ", "IsOwnedBy", "IsInstanceOf", "IsCacheInstanceOf"}) {
        Id::eStrongRelId id = Id::eUnknown;
        EXPECT_EQ(Id::Convert(name, id), E_FAIL) << name;
        EXPECT_EQ(id, Id::eUnknown);
        EXPECT_FALSE(Id::IsStrongRelationShip(name)) << name;
    }
}

} // namespace
