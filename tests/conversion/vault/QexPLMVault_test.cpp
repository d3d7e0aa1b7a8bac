/*
 * Each vault name handed in gives one archive name, the same name with _archive appended, in input
 * order; no names give an empty array.
 */
#include <havrel/QexPLMVault.h>

#include <gtest/gtest.h>

namespace {

TEST(QexPLMVault, ArchiveVaultsFollowTheGivenOrder) {
    const QexUloArray<QexUnicodeString> archives =
        QexPLMVault::GetVaultsForArchiveMode({"zndr", "Halvent Production"});
    ASSERT_EQ(archives.Size(), 2);
    // Elements count from 1 here, so index 2 is the last of two.
    EXPECT_EQ(archives[1], "zndr_archive");
    EXPECT_EQ(archives[2], "Halvent Production_archive");
    EXPECT_EQ(QexPLMVault::GetVaultsForArchiveMode({}).Size(), 0);
}

} // namespace
