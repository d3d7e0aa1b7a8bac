/*
 * Puts three yes-or-no questions to a privilege over a table of values, then checks the default
 * value and a change of it. The answers are HRESULTs: S_OK for yes, S_FALSE for no, and E_FAIL to
 * both block questions when the value is 0.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <havrel/QexPLMRepoPrivilege.h>

namespace {

// The exact codes are compared, since S_FALSE also counts as success and a SUCCEEDED test could
// not tell no from yes.
struct PrivilegeCase {
    int value;
    HRESULT cd, ee, null;
};

void PrintTo(const PrivilegeCase& c, std::ostream* os) {
    *os << c.value;
}

class RepoPrivilege : public testing::TestWithParam<PrivilegeCase> {};

TEST_P(RepoPrivilege, AnswersTheThreeTests) {
    const PrivilegeCase& c = GetParam();
    const QexPLMRepoPrivilege p(c.value);
    EXPECT_EQ(p.IsCDBlockEditable(), c.cd);
    EXPECT_EQ(p.IsEEBlockEditable(), c.ee);
    EXPECT_EQ(p.IsNULL(), c.null);
}

INSTANTIATE_TEST_SUITE_P(Values, RepoPrivilege,
                         testing::Values(PrivilegeCase{0, E_FAIL, E_FAIL, S_OK},
                                         PrivilegeCase{1, S_OK, S_OK, S_FALSE},
                                         PrivilegeCase{2, S_FALSE, S_OK, S_FALSE},
                                         PrivilegeCase{3, S_FALSE, S_FALSE, S_FALSE},
                                         PrivilegeCase{-1, S_FALSE, S_FALSE, S_FALSE}));

TEST(QexPLMRepoPrivilege, DefaultIsBothBlocksAndTheValueCanBeChanged) {
    QexPLMRepoPrivilege p;
    // Differs from the default, so the 1 below must come from the call.
    int value = -5;
    EXPECT_EQ(p.GetPrivilegeValue(value), S_OK);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(p.SetPrivilegeValue(2), S_OK);
    EXPECT_EQ(p.IsCDBlockEditable(), S_FALSE);
    p.GetPrivilegeValue(value);
    EXPECT_EQ(value, 2);
}

} // namespace
