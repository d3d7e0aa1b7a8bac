/*
 * Checks the lookup from an HRESULT to its symbolic name, including the fallback "Unknown" and the
 * lifetime of the returned text.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <havrel/HavrelHRESULT.h>

namespace {

// The code is unsigned because a value such as 0x8004C201 does not fit a signed 32-bit integer,
// and braces reject narrowing; the case casts it afterwards.
struct NameCase {
    std::uint32_t code;
    const char* name;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << std::hex << c.code;
}

class HavrelHRESULTNames : public testing::TestWithParam<NameCase> {};

TEST_P(HavrelHRESULTNames, GivesTheSymbolicName) {
    EXPECT_EQ(HavrelHRESULT::Convert(static_cast<HRESULT>(GetParam().code)), GetParam().name);
}

// 0x8004C213 and 0x8004C214 share one name, so a name does not always lead back to a single code.
// 0x8004C208 is a gap inside the range, while 0x8004C200 and 0x8004C216 lie just outside its ends.
INSTANTIATE_TEST_SUITE_P(
    Codes, HavrelHRESULTNames,
    testing::Values(NameCase{0x8004C201, "E_INVALIDTYPE"}, NameCase{0x8004C202, "E_INVALIDATTRIBUTE"},
                    NameCase{0x8004C203, "E_INVALIDCRITERIA"}, NameCase{0x8004C204, "E_INVALIDOPERATOR"},
                    NameCase{0x8004C205, "E_DOUBLEASSIGNMENT"}, NameCase{0x8004C206, "E_CONFIGINOR"},
                    NameCase{0x8004C207, "E_INVALIDITERATIVE"}, NameCase{0x8004C209, "E_NOTEMPTY"},
                    NameCase{0x8004C20A, "E_INVALIDVALUE"}, NameCase{0x8004C20B, "E_INVALIDMULTIOP"},
                    NameCase{0x8004C20C, "E_INVALIDMULTIVAL"}, NameCase{0x8004C20D, "E_MULTIPLEPROVIDERS"},
                    NameCase{0x8004C20E, "E_NOPROVIDER"}, NameCase{0x8004C20F, "E_NOSELECTCLAUSEINQF"},
                    NameCase{0x8004C210, "E_INCOMPATIBLETYPES"}, NameCase{0x8004C211, "E_EXISTINGCRITERIA"},
                    NameCase{0x8004C212, "E_INVALIDENDVALUE"}, NameCase{0x8004C213, "E_MULTIPLEMINORS"},
                    NameCase{0x8004C214, "E_MULTIPLEMINORS"}, NameCase{0x8004C215, "E_MAX_OBJ_SIZE_EXCEEDED"},
                    // Not the library's codes.
                    NameCase{0x8004C208, "Unknown"}, NameCase{0x8004C200, "Unknown"},
                    NameCase{0x8004C216, "Unknown"}, NameCase{0, "Unknown"},
                    NameCase{0x80004005, "Unknown"}));

// Compares addresses, not contents: the returned reference has to stay valid after the call, and
// two different unknown codes share one text.
TEST(HavrelHRESULT, RepeatedCallsReturnTheSameText) {
    EXPECT_EQ(&HavrelHRESULT::Convert(E_INVALIDATTRIBUTE), &HavrelHRESULT::Convert(E_INVALIDATTRIBUTE));
    EXPECT_EQ(&HavrelHRESULT::Convert(0), &HavrelHRESULT::Convert(E_FAIL));
}

} // namespace
