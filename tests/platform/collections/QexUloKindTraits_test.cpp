#include <gtest/gtest.h>

#include <qex/QexUloKindTraits.h>

namespace {

// The kinds that only declare a type are known, but never the kind of a value; numbers between and
// past the kinds are neither.
TEST(QexUloKindTraits, DeclaringKindsAreKnownButHoldNoValue) {
    const struct {
        int kind;
        bool value;
        bool known;
    } cases[] = {
        {QexUloKind_Integer, true, true},
        {QexUloKind_String, true, true},
        {QexUloKind_List, true, true},
        {QexUloKind_Unset, true, true},
        {QexUloKind_Invalid, true, true},
        {QexUloKind_Uuid, true, true},
        {QexUloKind_Date, false, true},
        {QexUloKind_Enum, false, true},
        {QexUloKind_Column, false, true},
        {5, false, false},
        {13, false, false},
        {22, false, false},
        {-1, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QexUloIsValueKind(c.kind), c.value) << c.kind;
        EXPECT_EQ(QexUloIsKnownKind(c.kind), c.known) << c.kind;
    }
}

} // namespace
