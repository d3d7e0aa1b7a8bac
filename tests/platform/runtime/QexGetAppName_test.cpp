/*
 * Checks that the application name is the program's short name unless an override is set, and that
 * a pointer handed out earlier outlives a later override.
 */
#include <gtest/gtest.h>

#include <qex/QexAppNameOverride.h>
#include <qex/QexGetAppName.h>

namespace {

TEST(QexGetAppName, ProgramShortNameUnlessOverridden) {
    EXPECT_STREQ(QexGetAppName(), "platform_runtime_tests");
    QexAppNameOverride::Set("QexWendrixPlayer");
    const char* overridden = QexGetAppName();
    EXPECT_STREQ(overridden, "QexWendrixPlayer");
    QexAppNameOverride::Set("Other");
    EXPECT_STREQ(QexGetAppName(), "Other");
    EXPECT_STREQ(overridden, "QexWendrixPlayer"); // still valid
    // Null removes the override.
    QexAppNameOverride::Set(nullptr);
    EXPECT_STREQ(QexGetAppName(), "platform_runtime_tests");
}

} // namespace
