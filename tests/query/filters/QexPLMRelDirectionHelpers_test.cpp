// Relation directions against strong-relationship keys, and the validity of a direction between two
// types by their meta types.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TypeFixture.h"

#include <havrel/QexPLMRelDirectionHelpers.h>

namespace {

using Id = QexPLMStrongRelationshipId;

TEST(QexPLMRelDirectionHelpers, DirectionsThreeToEightHaveAStrongRelationshipKey) {
    const struct {
        unsigned direction;
        const char* key; // null: no key, E_FAIL
    } cases[] = {{0, nullptr},  {1, nullptr},  {2, nullptr},          {3, "V_InstanceOf"}, {4, "V_Owner"},
                 {5, "to"},     {6, "from"},   {7, "torel"},          {8, "fromrel"},      {9, nullptr},
                 {10, nullptr}, {11, nullptr}, {0xFFFFFFFFu, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        // The preset text shows that a direction without a key leaves the output untouched.
        QexString key("unchanged");
        const HRESULT hr = QexPLMRelDirectionHelpers::Convert(static_cast<RelDirection>(c.direction), key);
        EXPECT_EQ(hr, c.key ? S_OK : E_FAIL);
        EXPECT_EQ(key, c.key ? c.key : "unchanged");
    }
    // The keys are the identification library's.
    QexString key;
    QexPLMRelDirectionHelpers::Convert(REL_ISOWNEDBY, key);
    EXPECT_EQ(key, Id::sV_Owner);
}

TEST(QexPLMRelDirectionHelpers, StrongRelationshipIdentifiersGiveTheirDirection) {
    // Identifiers 1 and 2 both give direction 4, so a direction does not always lead back to a
    // single identifier.
    const struct {
        int id;
        int direction; // -1: no direction, E_FAIL
    } cases[] = {{0, 3}, {1, 4}, {2, 4},  {3, -1}, {4, 6},   {5, 8},
                 {6, 5}, {7, 7}, {8, -1}, {9, -1}, {10, -1}, {-1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // A refused identifier has to leave this preset value in place.
        RelDirection direction = REL_OTHER;
        const HRESULT hr = QexPLMRelDirectionHelpers::Convert(static_cast<Id::eStrongRelId>(c.id), direction);
        EXPECT_EQ(hr, c.direction >= 0 ? S_OK : E_FAIL);
        EXPECT_EQ(direction, c.direction >= 0 ? static_cast<RelDirection>(c.direction) : REL_OTHER);
    }
}

TEST(QexPLMRelDirectionHelpers, KeywordsOfTheOwnedByAndInstanceOfLinks) {
    // The capital and mixed-case spellings are separate constants, and comparing them is
    // case-sensitive, so one cannot stand in for the other.
    EXPECT_EQ(QexPLMRelDirectionHelpers::ISINSTANCEOF, "ISINSTANCEOF");
    EXPECT_EQ(QexPLMRelDirectionHelpers::ISOWNEDBY, "ISOWNEDBY");
    EXPECT_EQ(QexPLMRelDirectionHelpers::IsInstanceOf, "IsInstanceOf");
    EXPECT_EQ(QexPLMRelDirectionHelpers::IsOwnedBy, "IsOwnedBy");
}

// Types of every meta type the dictionary gives, and a workspace-table entry type built from its name.
class QexPLMRelDirectionValidity : public TypeFixture {
protected:
    void SetUp() override {
        TypeFixture::SetUp();
        const QexString table("WspTableEntry");
        // A type's position is its meta type, 0 to 4, and the matrix test indexes by it. The loop
        // below confirms each position, so reordering this list fails here and not in the matrix.
        byMetaType = {Type("SampleProduct"), Type("SampleRelation"), Type("SampleExtension"),
                      Type("SamplePort"), Hold(new QexPLMType(&table, nullptr, nullptr, nullptr, 1))};
        for (int m = 0; m < 5; ++m) {
            // A fatal failure during set-up keeps the test body from running, so the tests can use
            // all five entries without checking them again.
            ASSERT_NE(byMetaType[m], nullptr) << m;
            ASSERT_EQ(byMetaType[m]->GetMetaType(), m);
        }
    }
    std::vector<QexPLMType*> byMetaType;
};

// Valid directions by (source, target) meta type; every other pair accepts every direction.
std::set<unsigned> Expected(int source, int target) {
    // Each mixed pair below is tested in both orders, because validity does not depend on which
    // side is the source.
    const std::set<unsigned> upTo2 = {0, 1, 2}, upTo6 = {0, 1, 2, 3, 4, 5, 6}, upTo2And4 = {0, 1, 2, 4};
    if (source == 0 && target == 0)
        return upTo2;
    if ((source == 0 && target == 1) || (source == 1 && target == 0))
        return upTo6;
    // Not a plain range: 4 is valid here while 3 is not, unlike the pairs of 0 and 1, which take
    // everything up to 6.
    if ((source == 0 && target == 3) || (source == 3 && target == 0))
        return upTo2And4;
    // The only pair for which 0, 1 and 2 are invalid.
    if (source == 1 && target == 1)
        return {7, 8, 9, 10};
    if ((source == 1 && target == 3) || (source == 3 && target == 1) || (source == 3 && target == 3))
        return upTo2;
    // The cases above cover the nine pairs made of meta types 0, 1 and 3. The other 16 of the 25
    // involve 2 or 4 and end up here. The bound of 40 has to match the matrix test's loop, or
    // directions beyond it would be expected to be invalid.
    std::set<unsigned> all;
    for (unsigned d = 0; d < 40; ++d)
        all.insert(d);
    return all;
}

TEST_F(QexPLMRelDirectionValidity, MatrixOverEveryPairOfMetaTypes) {
    for (int source = 0; source < 5; ++source)
        for (int target = 0; target < 5; ++target) {
            const std::set<unsigned> valid = Expected(source, target);
            // 25 pairs times 40 directions make 1000 checks. Going well past 10, the highest
            // direction in any restricted set, also covers numbers those sets must reject. The
            // set's count is 0 or 1, so it compares directly with the answer.
            for (unsigned d = 0; d < 40; ++d)
                EXPECT_EQ(QexPLMRelDirectionHelpers::IsValid(byMetaType[source], byMetaType[target],
                                                             static_cast<RelDirection>(d)),
                          valid.count(d))
                    << source << " -> " << target << " direction " << d;
        }
}

// One null is enough to make the pair invalid, whichever side it is on, and the answer is a plain
// 0 instead of an error code.
TEST_F(QexPLMRelDirectionValidity, NullTypesAreInvalid) {
    EXPECT_EQ(QexPLMRelDirectionHelpers::IsValid(nullptr, byMetaType[0], REL_RELTOBO), 0);
    EXPECT_EQ(QexPLMRelDirectionHelpers::IsValid(byMetaType[0], nullptr, REL_RELTOBO), 0);
}

} // namespace
