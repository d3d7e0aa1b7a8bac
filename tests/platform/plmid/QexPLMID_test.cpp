/*
 * Tests the 16-byte ids, the builder that combines them with repository, location and type into a
 * simple identifier, and the general identifier wrapped around it. Text goes through FromString
 * into ids, the builder checks and assembles them, and the queries must give the same parts back.
 * A null identifier is asked the same questions to fix its failure answers. The last test checks
 * that equality, order and hash agree on what makes two identifiers the same key.
 */
#include <gtest/gtest.h>

#include <set>
#include <unordered_set>
#include <vector>

#include <qex/QexPLMID.h>
#include <qex/QexPLMID_Simple_Builder.h>
#include <qex/QexPLMTypeH.h>
#include <qex/QexUnicodeString.h>

namespace {

// Fills the constants below during static initialization, when no test is running, so the result
// of FromString is dropped. A mistyped digit in those constants would therefore not be reported
// here.
QexPLMID_Any Hex(std::string_view hex) {
    QexPLMID_Any id;
    id.FromString(hex);
    return id;
}

// The checked counterpart for use inside tests: a text that cannot be read fails the running test
// and is printed.
QexPLMID_Any Any(std::string_view hex) {
    QexPLMID_Any id;
    EXPECT_EQ(id.FromString(hex), S_OK) << hex;
    return id;
}

const QexPLMTypeId kType(QexPLMTypeId_ClassifClass, "Part");
const QexPLMID_Any kPhysical = Hex("00112233445566778899AABBCCDDEEFF");
const QexPLMID_Any kMajor = Hex("0000000000000000000000000000000A");
const QexPLMID_Any kLogical = Hex("0000000000000000000000000000000B");

// The defaults form a complete identifier, so a test names just the part it wants to change, as in
// Make({.location = 2}).
struct Parts {
    QexPLMRepositoryName repository{"PLM1"};
    QexPLMID_RepositoryLocation location = 1;
    QexPLMTypeId type = kType;
    QexPLMID_Any physical = kPhysical, major = kMajor, logical = kLogical;
};

// Uses EXPECT because the fatal ASSERT macros need a function returning void. If the builder
// refuses, the test goes on with whatever the simple identifier then holds.
QexPLMID Make(const Parts& p) {
    QexPLMID_Simple simple;
    EXPECT_EQ(QexPLMID_Simple_Builder::GeneratePLMID(p.repository, p.location, p.type, p.physical, p.major,
                                                     p.logical, simple),
              S_OK);
    return QexPLMID(simple);
}

TEST(QexPLMID_Any, ReadsThirtyTwoHexDigitsOfEitherCase) {
    const QexPLMID_Any upper = Any("00112233445566778899AABBCCDDEEFF");
    EXPECT_EQ(Any("00112233445566778899aabbccddeeff"), upper);
    EXPECT_EQ(Any("00112233445566778899aAbBcCdDeEfF"), upper);
    EXPECT_EQ(upper.GetBytes()[0], 0x00);
    EXPECT_EQ(upper.GetBytes()[1], 0x11);
    EXPECT_EQ(upper.GetBytes()[15], 0xFF);
    EXPECT_EQ(Any("00112233445566778899aabbccddeeff").ToString(), "00112233445566778899AABBCCDDEEFF");
    EXPECT_EQ(QexPLMID_Any(upper.GetUuid()), upper);
    EXPECT_TRUE(QexPLMID_Any_Null.IsNil());
    EXPECT_FALSE(upper.IsNil());

    // Refused in turn: no digits, 31 digits, 33 digits, a blank in place of a digit, a letter
    // beyond F, and the braced form with dashes.
    const char* const bad[] = {"",
                               "00112233445566778899AABBCCDDEEF",
                               "00112233445566778899AABBCCDDEEFF0",
                               "0011223344556677889 AABBCCDDEEFF",
                               "G0112233445566778899AABBCCDDEEFF",
                               "{00112233-4455-6677-8899-AABBCCDDEEFF}"};
    for (const char* text : bad) {
        // Starts from a filled id, so that a reader which stores digits before it meets the bad
        // one would be noticed.
        QexPLMID_Any kept = upper;
        EXPECT_EQ(kept.FromString(text), E_INVALIDARG) << text;
        EXPECT_EQ(kept, upper) << text;
    }
}

TEST(QexPLMID_Any, OrdersByBytes) {
    // The two ids differ in the last byte alone, 0x0A against 0x0B, so the comparison has to reach
    // the end of the array. The results are exactly -1, 0 or 1.
    EXPECT_EQ(kMajor.Compare(kLogical), -1);
    EXPECT_EQ(kLogical.Compare(kMajor), 1);
    EXPECT_EQ(kMajor.Compare(Any("0000000000000000000000000000000a")), 0);
    EXPECT_EQ(QexPLMID_Any_Null.Compare(kMajor), -1);
}

TEST(QexPLMID_Simple_Builder, NeedsATypeAndAPhysicalId) {
    QexPLMID_Simple out;
    EXPECT_EQ(QexPLMID_Simple_Builder::GeneratePLMID(QexPLMRepositoryName("PLM1"), 1, QexPLMTypeId_Null,
                                                     kPhysical, kMajor, kLogical, out),
              E_INVALIDARG);
    EXPECT_EQ(QexPLMID_Simple_Builder::GeneratePLMID(QexPLMRepositoryName("PLM1"), 1, kType,
                                                     QexPLMID_Any_Null, kMajor, kLogical, out),
              E_INVALIDARG);
    // Both refused calls used the same output, which is still null.
    EXPECT_TRUE(out.IsNull());
    // Nil major and logical ids and a null repository are accepted.
    EXPECT_EQ(QexPLMID_Simple_Builder::GeneratePLMID(QexPLMRepositoryName::Null, 1, kType, kPhysical,
                                                     QexPLMID_Any_Null, QexPLMID_Any_Null, out),
              S_OK);
    EXPECT_EQ(out.GetPhysicalId(), kPhysical);
}

TEST(QexPLMID, SimpleIdentifierGivesItsParts) {
    const QexPLMID id = Make({});
    unsigned char simple = 0;
    EXPECT_EQ(id.IsSimple(simple), S_OK);
    EXPECT_EQ(simple, 1);
    QexPLMID_Simple s;
    ASSERT_EQ(id.AsSimple(s), S_OK);
    EXPECT_EQ(s.GetRepositoryLocation(), 1);
    EXPECT_EQ(s.GetTypeId(), kType);
    EXPECT_EQ(id.GetPhysicalId(), kPhysical);
    EXPECT_EQ(id.GetMajorId(), kMajor);
    EXPECT_EQ(id.GetLogicalId(), kLogical);
    QexPLMRepositoryName repository;
    EXPECT_EQ(id.GetRepositoryName(repository), S_OK);
    EXPECT_EQ(repository, QexPLMRepositoryName("PLM1"));
    QexPLMTypeH type;
    EXPECT_EQ(id.GetType(type), S_OK);
    EXPECT_EQ(type, QexPLMTypeH(kType, QexPLMRepositoryName("PLM1")));
    EXPECT_FALSE(id.IsComplex());
    // Two elements are there beforehand; the size of one afterwards shows that the call replaces
    // the content instead of appending.
    std::vector<QexPLMID_Simple> path(2);
    EXPECT_EQ(id.GetElementaryPath(path), S_OK);
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0], s);
    EXPECT_TRUE(id.IsValidForRemoteUsage());
    // The repository is the one part changed, so a null repository name is enough to rule out
    // remote usage.
    EXPECT_FALSE(Make({.repository = QexPLMRepositoryName::Null}).IsValidForRemoteUsage());
}

TEST(QexPLMID, NullIdentifierAnswersFailures) {
    const QexPLMID null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null, QexPLMID_Null);
    EXPECT_EQ(QexPLMID(QexPLMID_Simple()), QexPLMID_Null);
    // Set to 1 so that the 0 below proves the output is written even when the call fails. The
    // repository name and the type are prefilled for the same reason.
    unsigned char simple = 1;
    EXPECT_EQ(null.IsSimple(simple), E_FAIL);
    EXPECT_EQ(simple, 0);
    QexPLMID_Simple s;
    EXPECT_EQ(null.AsSimple(s), E_FAIL);
    QexPLMRepositoryName repository("kept");
    EXPECT_EQ(null.GetRepositoryName(repository), E_FAIL);
    EXPECT_TRUE(repository.IsNull());
    QexPLMTypeH type(kType);
    EXPECT_EQ(null.GetType(type), E_FAIL);
    EXPECT_TRUE(type.IsNull());
    EXPECT_TRUE(null.GetPhysicalId().IsNil());
    std::vector<QexPLMID_Simple> path(1);
    // Unlike the other queries, a null identifier succeeds here and yields an empty path.
    EXPECT_EQ(null.GetElementaryPath(path), S_OK);
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(null.IsValidForRemoteUsage());
}

// Identifiers differing in any one part are different keys, in ordered and in hashed containers.
TEST(QexPLMID, EveryPartTellsIdentifiersApart) {
    const QexPLMID base = Make({});
    // After the null identifier, each entry changes one part of the base. The type keeps its name
    // and changes its classification, and the id variants reuse values found in other positions,
    // so the position of a value has to count too.
    const QexPLMID variants[] = {
        QexPLMID_Null,
        Make({.repository = QexPLMRepositoryName("PLMxT")}),
        Make({.location = 2}),
        Make({.type = QexPLMTypeId(QexPLMTypeId_ClassifRelationClass, "Part")}),
        Make({.physical = kLogical}),
        Make({.major = kLogical}),
        Make({.logical = kMajor}),
    };
    std::set<QexPLMID> ordered{base};
    std::unordered_set<QexPLMID> hashed{base};
    for (const QexPLMID& other : variants) {
        EXPECT_NE(other, base);
        EXPECT_EQ(other.IsEqual(base, 1), 0);
        // Swapping the operands must flip the sign. Zero would satisfy this as well, hence the
        // separate check that follows.
        EXPECT_EQ(other.Compare(base), -base.Compare(other));
        EXPECT_NE(other.Compare(base), 0);
        // Both sets keep the earlier variants, so an insertion also fails when two variants are
        // taken for the same key.
        EXPECT_TRUE(ordered.insert(other).second);
        EXPECT_TRUE(hashed.insert(other).second);
    }
    const QexPLMID same = Make({});
    EXPECT_EQ(same, base);
    EXPECT_EQ(same.IsEqual(base, 1), 1);
    EXPECT_EQ(same.Compare(base), 0);
    // Equal identifiers must have equal hashes, or the hashed set would accept the duplicate
    // inserted below.
    EXPECT_EQ(same.ComputeHashKey(), base.ComputeHashKey());
    EXPECT_FALSE(ordered.insert(same).second);
    EXPECT_FALSE(hashed.insert(same).second);
    EXPECT_EQ(QexPLMID_Null.Compare(base), -1);
}

} // namespace
