// The equal-types detectors: silent outside the test harness, selected by the strict-mode variables
// inside it. The variables are read once per process: each case gives them before the first read
// (ctest runs each case in a process of its own).
#include <gtest/gtest.h>

#include <havrel/HavrelImpact.h>
#include <qex/QexEnvOverride.h>

namespace {

bool Given(const char* logName, const char* strict, const char* noStrict) {
    for (const char* name : {"YKW_LOG_NAME", "HavrelStrictMode", "HavrelNoStrictMode"})
        if (QexEnvOverride::WasRead(name))
            return false;
    return QexEnvOverride::Set("YKW_LOG_NAME", logName) && QexEnvOverride::Set("HavrelStrictMode", strict) &&
           QexEnvOverride::Set("HavrelNoStrictMode", noStrict);
}

TEST(HavrelImpact, DetectorsAreSilentOutsideTheHarness) {
    if (!Given(nullptr, "VERBOSE", nullptr))
        GTEST_SKIP() << "the settings were read earlier in this process";
    testing::internal::CaptureStdout();
    EXPECT_EQ(HavrelImpact::DetectEqualTypesUsingId(), S_OK);
    EXPECT_EQ(HavrelImpact::DetectEqualTypesUsingClass(), S_OK);
    EXPECT_EQ(HavrelImpact::DetectEqualTypesUsingClassImpl(), S_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(HavrelImpact::ControlImpact("Any", E_FAIL, true), E_FAIL);
}

TEST(HavrelImpact, SelectedDetectorsTraceInTheHarness) {
    if (!Given("run42", "TRACE,DetectEqualTypesUsingId,DetectEqualTypesUsingClass",
               "DetectEqualTypesUsingClass"))
        GTEST_SKIP() << "the settings were read earlier in this process";
    EXPECT_EQ(HavrelImpact::StrictControl("DetectEqualTypesUsingId"), HavrelImpact::TRACE);
    EXPECT_EQ(HavrelImpact::StrictControl("DetectEqualTypesUsingClass"), HavrelImpact::NoControl);
    EXPECT_EQ(HavrelImpact::StrictControl("DetectEqualTypesUsingClassImpl"), HavrelImpact::NoControl);
    testing::internal::CaptureStdout();
    EXPECT_EQ(HavrelImpact::DetectEqualTypesUsingId(), S_OK);
    EXPECT_EQ(HavrelImpact::DetectEqualTypesUsingClass(), S_OK);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("HavrelImpact::DetectEqualTypesUsingId detected on YKW run42\n", 0), 0u);
    EXPECT_EQ(out.find("DetectEqualTypesUsingClass"), std::string::npos);
}

TEST(HavrelImpact, ModeWordAloneSelectsEverySwitch) {
    if (!Given("run", "ACTIVE", nullptr))
        GTEST_SKIP() << "the settings were read earlier in this process";
    EXPECT_EQ(HavrelImpact::StrictControl("Whatever"), HavrelImpact::ACTIVE);
    EXPECT_EQ(HavrelImpact::ControlImpact("Whatever", E_FAIL, false), E_FAIL);
    EXPECT_EQ(HavrelImpact::DetectEqualTypesUsingClassImpl(), S_OK); // its code is S_OK
}

} // namespace
