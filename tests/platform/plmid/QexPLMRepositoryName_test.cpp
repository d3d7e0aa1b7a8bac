/*
 * Checks that an empty or null text gives the null repository name, that named ones stay distinct,
 * and that a CE stamp is valid once it was given a value, whatever its bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include <qex/QexPLMCEStampServices.h>
#include <qex/QexPLMRepositoryName.h>

namespace {

TEST(QexPLMRepositoryName, EmptyIsTheNullNameAndDiffersFromEveryNamedOne) {
    EXPECT_EQ(QexPLMRepositoryName(""), QexPLMRepositoryName::Null);
    EXPECT_EQ(QexPLMRepositoryName(static_cast<const char*>(nullptr)), QexPLMRepositoryName_Null);
    EXPECT_TRUE(QexPLMRepositoryName(std::string()).IsNull());
    std::unordered_set<QexPLMRepositoryName> names{QexPLMRepositoryName::Null};
    for (const char* name : {"PLM1", "PLMxT", "TST", "TSTN8"}) {
        const QexPLMRepositoryName n(name);
        EXPECT_FALSE(n.IsNull());
        EXPECT_NE(n, QexPLMRepositoryName::Null);
        EXPECT_STREQ(n.c_str(), name);
        // The set already holds the null name, so a name colliding with it or with an earlier one
        // is refused here.
        EXPECT_TRUE(names.insert(n).second);
    }
    EXPECT_NE(QexPLMRepositoryName("TST"), QexPLMRepositoryName("tst"));
}

TEST(QexPLMCEStamp, ValidOnlyWithAValue) {
    const QexPLMCEStamp invalid = QexPLMCEStampServices::CreateInvalidCEStamp();
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_EQ(invalid, QexPLMCEStamp());
    // One has 1 in its first byte, which the last check reads back.
    const QexPLMCEStamp zero(QexPLMCEStamp::Bytes{}), one(QexPLMCEStamp::Bytes{1});
    EXPECT_TRUE(zero.IsValid()); // a zero value is a value
    EXPECT_NE(zero, invalid);
    EXPECT_NE(zero, one);
    const QexPLMCEStamp copy = one;
    EXPECT_EQ(copy, one);
    EXPECT_EQ(copy.GetValue()[0], 1);
}

} // namespace
