/*
 * Reads the shared operator lists through kd_env() and flattens them into std::string vectors, so
 * that gtest can compare and print whole lists. The tests fix the order of the entries, the
 * identity of the shared instance and the result of assigning onto a changed copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <havrel/QexPLMOperatorsHelpers.h>

namespace {

std::vector<std::string> Texts(const QexUloArray<QexUnicodeString>& list) {
    std::vector<std::string> out;
    // Qex lists count from 1, so Size() itself is the last valid index.
    for (int i = 1; i <= list.Size(); ++i)
        out.push_back(list[i].str());
    return out;
}

TEST(QexPLMOperatorsHelpers, ListsHoldTheOperatorsInTheirFixedOrder) {
    const QexPLMOperatorsHelpers& ops = QexPLMOperatorsHelpers::kd_env();
    EXPECT_EQ(Texts(ops.MultiValuatedOperators), std::vector<std::string>{"CONTAINS_ONEOF"});
    EXPECT_EQ(Texts(ops.MonoValuatedOperators),
              (std::vector<std::string>{"EQ", "NOT_EQ", "GT", "LTEQ", "LT", "GTEQ", "LIKE", "NOT_LIKE",
                                        "BETWEEN", "NOT_BETWEEN"}));
}

TEST(QexPLMOperatorsHelpers, OneInstanceServesEveryCaller) {
    EXPECT_EQ(&QexPLMOperatorsHelpers::kd_env(), &QexPLMOperatorsHelpers::kd_env());
}

TEST(QexPLMOperatorsHelpers, CopyAssignmentCopiesBothLists) {
    QexPLMOperatorsHelpers copy(QexPLMOperatorsHelpers::kd_env());
    // Makes the copy differ first; otherwise an assignment that did nothing to this list would
    // still pass.
    copy.MonoValuatedOperators.Append(QexUnicodeString("EXTRA"));
    copy = QexPLMOperatorsHelpers::kd_env();
    EXPECT_EQ(Texts(copy.MonoValuatedOperators),
              Texts(QexPLMOperatorsHelpers::kd_env().MonoValuatedOperators));
    EXPECT_EQ(Texts(copy.MultiValuatedOperators), std::vector<std::string>{"CONTAINS_ONEOF"});
}

} // namespace
