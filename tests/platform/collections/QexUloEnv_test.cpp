/*
 * Checks that a colon-separated resource path, set through the testing hook, is returned whole,
 * while the root is its first entry, or empty for an empty path.
 */
#include <gtest/gtest.h>

#include <qex/QexUloEnv.h>
#include <qex/QexUloEnvTesting.h>

namespace {

TEST(QexUloEnv, TheFirstDirectoryOfThePathIsTheRoot) {
    struct Case {
        const char* list;
        const char* root;
    } const cases[] = {{"", ""}, {"/opt/res", "/opt/res"}, {"/opt/res:/usr/share/res", "/opt/res"}};
    for (const Case& c : cases) {
        QexUloEnvTesting::SetResourcePath(c.list);
        EXPECT_EQ(QexUloEnv::env().GetResourcePath(), c.list);
        EXPECT_EQ(QexUloEnv::env().GetResourceRoot(), c.root) << c.list;
    }
}

} // namespace
