/*
 * Checks that the reported major release is positive and no greater than the release, and that an
 * override replaces both numbers until a reset brings the first readings back.
 */
#include <gtest/gtest.h>

#include <qex/KBZSysBuildRelease.h>
#include <qex/KBZSysBuildReleaseOverride.h>

namespace {

TEST(KBZSysBuildRelease, IsAValidLevelThatTestsCanReplace) {
    const int major = KBZSysGetBuildMajorReleaseId();
    const int release = KBZSysGetBuildReleaseId();
    EXPECT_GT(major, 0);
    EXPECT_LE(major, release);

    KBZSysBuildReleaseOverride::Set(27, 30);
    EXPECT_EQ(KBZSysGetBuildMajorReleaseId(), 27);
    EXPECT_EQ(KBZSysGetBuildReleaseId(), 30);
    KBZSysBuildReleaseOverride::Reset();
    EXPECT_EQ(KBZSysGetBuildMajorReleaseId(), major);
    EXPECT_EQ(KBZSysGetBuildReleaseId(), release);
}

} // namespace
