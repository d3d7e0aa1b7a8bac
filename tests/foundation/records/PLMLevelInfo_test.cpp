/*
 * Checks how two levels, each a span from major to release, are compared, and how the client's
 * level is derived from the build and two environment variables. Comparisons run in the test
 * process itself. The client level is read in a child process, because the variables count only
 * while the library loads.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <cstdlib>

#include <havrel/PLMLevelInfo.h>
#include <qex/KBZSysBuildReleaseOverride.h>

namespace {

// Starts from the invalid level and fills in the three fields, so the result is marked valid even
// if the numbers make no sensible span.
PLMLevelInfo Level(int major, int release) {
    PLMLevelInfo level = PLMLevelInfo::GetInvalidLevelInfo();
    level.major = major;
    level.release = release;
    level.valid = true;
    return level;
}

// The first two numbers form the level that is asked and the next two the one it is compared with.
struct CompareCase {
    int major, release, otherMajor, otherRelease;
    HRESULT hr;
    int result;
};

void PrintTo(const CompareCase& c, std::ostream* os) {
    *os << c.major << "-" << c.release << " vs " << c.otherMajor << "-" << c.otherRelease;
}

class LevelCompare : public testing::TestWithParam<CompareCase> {};

TEST_P(LevelCompare, PlacesOneSpanAgainstTheOther) {
    const CompareCase& c = GetParam();
    // 99 is not a possible answer, so a match also proves that Compare writes the result when it
    // fails.
    int result = 99;
    EXPECT_EQ(Level(c.major, c.release).Compare(Level(c.otherMajor, c.otherRelease), result), c.hr);
    EXPECT_EQ(result, c.result);
}

// With the same major the release decides, giving -1 or 1. Spans that lie wholly apart give -2 or
// 2: 20-25 ends before 27-30 begins. Spans with different majors that overlap fail with -3, and a
// shared end is enough, as with 20-27 and 27-30.
INSTANTIATE_TEST_SUITE_P(
    Spans, LevelCompare,
    testing::Values(CompareCase{27, 27, 27, 27, S_OK, 0}, CompareCase{27, 27, 27, 30, S_OK, -1},
                    CompareCase{27, 30, 27, 27, S_OK, 1}, CompareCase{20, 25, 27, 30, S_OK, -2},
                    CompareCase{27, 30, 20, 25, S_OK, 2}, CompareCase{20, 28, 27, 30, E_FAIL, -3},
                    CompareCase{27, 30, 20, 28, E_FAIL, -3}, CompareCase{20, 27, 27, 30, E_FAIL, -3}));

// An invalid level on either side makes the comparison fail.
TEST(PLMLevelInfo, InvalidLevelsCompareWithNothing) {
    const PLMLevelInfo invalid = PLMLevelInfo::GetInvalidLevelInfo();
    EXPECT_EQ(invalid.major, 0);
    EXPECT_EQ(invalid.release, 0);
    EXPECT_FALSE(invalid.valid);
    int result = 0;
    EXPECT_EQ(invalid.Compare(Level(1, 2), result), E_FAIL);
    EXPECT_EQ(result, -3);
    EXPECT_EQ(Level(1, 2).Compare(invalid, result), E_FAIL);
}

// The client variables are read when the library loads: each case runs in a fresh process that
// inherits the variables given here.
struct ClientCase {
    const char* majorClient; // null: unset
    const char* minorClient;
    int buildMajor, buildRelease;
    const char* expected; // "release major valid"
};

void PrintTo(const ClientCase& c, std::ostream* os) {
    *os << "major " << (c.majorClient ? c.majorClient : "unset") << " minor "
        << (c.minorClient ? c.minorClient : "unset") << " build " << c.buildMajor << "-" << c.buildRelease;
}

class ClientLevel : public testing::TestWithParam<ClientCase> {};

TEST_P(ClientLevel, ComesFromTheBuildAndTheClientVariables) {
    const ClientCase& c = GetParam();
    // The threadsafe style starts the test binary anew for the child instead of only forking, so
    // the library loads again and reads the variables set below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& [name, value] :
         {std::pair{"PLM_MJRMLCCLIENT", c.majorClient}, std::pair{"PLM_MNRMLCCLIENT", c.minorClient}}) {
        // A missing value is removed explicitly, since the variable may remain from an earlier
        // case or from the caller's environment.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // The build override is set inside the child and so does not touch the parent. The level goes
    // to stderr because that is the stream matched against the expected pattern.
    EXPECT_EXIT(
        {
            KBZSysBuildReleaseOverride::Set(c.buildMajor, c.buildRelease);
            const PLMLevelInfo level = PLMLevelInfo::GetClientLevelInfo();
            std::fprintf(stderr, "level %d %d %d\n", level.release, level.major, level.valid ? 1 : 0);
            std::exit(0);
        },
        testing::ExitedWithCode(0), c.expected);
}

// The release is printed before the major. A major of 27 alone replaces both build numbers, while
// a minor of 30 alone changes only the release and gives 30 and 20. A minor below the major, 26
// against 27, makes the level invalid, as does a build major of 0. Empty or non-numeric text
// counts as unset.
INSTANTIATE_TEST_SUITE_P(Variables, ClientLevel,
                         testing::Values(ClientCase{nullptr, nullptr, 20, 25, "level 25 20 1"},
                                         ClientCase{"27", nullptr, 20, 25, "level 27 27 1"},
                                         ClientCase{"27", "30", 20, 25, "level 30 27 1"},
                                         ClientCase{"27", "26", 20, 25, "level 0 0 0"},
                                         ClientCase{nullptr, "30", 20, 25, "level 30 20 1"},
                                         ClientCase{"", "", 20, 25, "level 25 20 1"},
                                         ClientCase{"abc", nullptr, 20, 25, "level 25 20 1"},
                                         ClientCase{nullptr, nullptr, 0, 25, "level 0 0 0"}));

} // namespace
