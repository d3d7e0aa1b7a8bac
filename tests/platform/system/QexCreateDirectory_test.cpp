/*
 * Checks directory creation under a root of its own in the temporary directory: missing parents
 * are made, an existing directory counts as success, a file in the way gives E_FAIL and a null or
 * empty path E_INVALIDARG. The fixture removes that root before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <qex/QexCreateDirectory.h>

namespace {

namespace fs = std::filesystem;

class QexCreateDirectoryTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at once out of each other's
        // tree.
        _root = fs::path(testing::TempDir()) / ("qexdir-" + std::to_string(getpid()));
        fs::remove_all(_root);
    }
    void TearDown() override { fs::remove_all(_root); }
    fs::path _root;
};

TEST_F(QexCreateDirectoryTest, CreatesMissingParentsAndAcceptsAnExistingDirectory) {
    const fs::path leaf = _root / "perfo" / "ykw" / "log";
    EXPECT_EQ(QexCreateDirectory(leaf.c_str()), S_OK);
    EXPECT_TRUE(fs::is_directory(leaf));
    EXPECT_EQ(QexCreateDirectory(leaf.c_str()), S_OK);
}

TEST_F(QexCreateDirectoryTest, FailsWhenAFileIsInTheWayOrThereIsNoPath) {
    fs::create_directories(_root);
    std::ofstream(_root / "file") << "x";
    EXPECT_EQ(QexCreateDirectory((_root / "file").c_str()), E_FAIL);
    EXPECT_EQ(QexCreateDirectory((_root / "file" / "below").c_str()), E_FAIL);
    EXPECT_EQ(QexCreateDirectory(nullptr), E_INVALIDARG);
    EXPECT_EQ(QexCreateDirectory(""), E_INVALIDARG);
}

} // namespace
