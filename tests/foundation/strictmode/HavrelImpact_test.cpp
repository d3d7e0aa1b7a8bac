// The equal-types detectors: silent outside the test harness, selected by the strict-mode variables
// inside it. The variables are read once per process: each case gives them before the first read
// (ctest runs each case in a process of its own).
#include <gtest/gtest.h>

#include <havrel/HavrelImpact.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexStackTraceOverride.h>

namespace {

// Sets the three variables, a null meaning absent. A null logName puts the case outside the
// harness. False means that one of them was read already or an override was refused, and the
// caller then skips.
bool Given(const char* logName, const char* strict, const char* noStrict) {
    for (const char* name : {"YKW_LOG_NAME", "HavrelStrictMode", "HavrelNoStrictMode"})
        if (QexEnvOverride::WasRead(name))
            return false;
    return QexEnvOverride::Set("YKW_LOG_NAME", logName) && QexEnvOverride::Set("HavrelStrictMode", strict) &&
           QexEnvOverride::Set("HavrelNoStrictMode", noStrict);
}

// VERBOSE is requested on purpose: without a log name it must have no effect, and nothing may be
// printed.
TEST(HavrelImpact, DetectorsAreSilentOutsideTheHarness) {
    if (!Given(nullptr, "VERBOSE", nullptr))
        GTEST_SKIP() << "the settings were read earlier in this process";
    testing::internal::CaptureStdout();
    EXPECT_EQ(HavrelImpact::DetectEqualTypesUsingId(), S_OK);
    EXPECT_EQ(HavrelImpact::DetectEqualTypesUsingClass(), S_OK);
    EXPECT_EQ(HavrelImpact::DetectEqualTypesUsingClassImpl(), S_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // With true as its last argument ControlImpact hands back the given code even outside the
    // harness.
    EXPECT_EQ(HavrelImpact::ControlImpact("Any", E_FAIL, true), E_FAIL);
}

TEST(HavrelImpact, SelectedDetectorsTraceInTheHarness) {
    if (!Given("run42", "TRACE,DetectEqualTypesUsingId,DetectEqualTypesUsingClass",
               "DetectEqualTypesUsingClass"))
        GTEST_SKIP() << "the settings were read earlier in this process";
    EXPECT_EQ(HavrelImpact::StrictControl("DetectEqualTypesUsingId"), HavrelImpact::TRACE);
    // This switch is named in both variables, and the exclusion wins. The next one is named in
    // neither: once names are listed, the mode word no longer covers the rest.
    EXPECT_EQ(HavrelImpact::StrictControl("DetectEqualTypesUsingClass"), HavrelImpact::NoControl);
    EXPECT_EQ(HavrelImpact::StrictControl("DetectEqualTypesUsingClassImpl"), HavrelImpact::NoControl);
    testing::internal::CaptureStdout();
    EXPECT_EQ(HavrelImpact::DetectEqualTypesUsingId(), S_OK);
    EXPECT_EQ(HavrelImpact::DetectEqualTypesUsingClass(), S_OK);
    const std::string out = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can only match at the very start, so this is a
    // starts-with test. Stack frames may follow the message and are not compared.
    EXPECT_EQ(out.rfind("HavrelImpact::DetectEqualTypesUsingId detected on YKW run42\n", 0), 0u);
    // This text is also the beginning of DetectEqualTypesUsingClassImpl, so the check would catch
    // output from either.
    EXPECT_EQ(out.find("DetectEqualTypesUsingClass"), std::string::npos);
}

TEST(HavrelImpact, ModeWordAloneSelectsEverySwitch) {
    if (!Given("run", "ACTIVE", nullptr))
        GTEST_SKIP() << "the settings were read earlier in this process";
    // No switch has this name, which shows that a mode word without a list applies to whatever
    // name is asked.
    EXPECT_EQ(HavrelImpact::StrictControl("Whatever"), HavrelImpact::ACTIVE);
    // Inside the harness ACTIVE gives the code although the last argument is false.
    EXPECT_EQ(HavrelImpact::ControlImpact("Whatever", E_FAIL, false), E_FAIL);
    EXPECT_EQ(HavrelImpact::DetectEqualTypesUsingClassImpl(), S_OK); // its code is S_OK
}

using Switch = HRESULT (*)();
// Codes such as 0x8004C206 do not fit a signed 32-bit HRESULT, and brace initialisation refuses a
// narrowing conversion, so the cast is made explicit here.
constexpr HRESULT Code(unsigned long code) {
    return static_cast<HRESULT>(code);
}

// The code is what the switch returns when it is active. A hard switch returns it in each of the
// table-wide tests below, even outside the harness or when it is not selected.
struct SwitchCase {
    const char* name;
    Switch call;
    HRESULT code;
    bool hard;
};

// The printed name and the function's address come from the same word, so a row cannot pair one
// switch with the name of another.
#define SWITCH(name, code, hard)                                                                             \
    { #name, &HavrelImpact::name, code, hard }
// The Active switches are all hard, but the prefix is no sure guide: DetectAutonameInvalidInput,
// DetectCallOnGetXXXValueOnMulti and DetectInvalidAttributeNameOrType are hard too. Where the code
// is S_OK, the return value looks the same whether the switch is active or not.
const SwitchCase kSwitches[] = {
    SWITCH(ActiveAddExistingCondition, E_INVALIDARG, true),
    SWITCH(ActiveConfigInOR, Code(0x8004C206), true),
    SWITCH(ActiveDecorateLeaves, E_INVALIDARG, true),
    SWITCH(ActiveDupplicatedMinor, Code(0x8004C213), true),
    SWITCH(ActiveEmptyBaseOfSelectExt, E_INVALIDARG, true),
    SWITCH(ActiveInIterative, Code(0x8004C207), true),
    SWITCH(ActiveInvalidArg, E_INVALIDARG, true),
    SWITCH(ActiveInvalidSetBaseType, Code(0x8004C210), true),
    SWITCH(ActiveIterativeIncompatibleType, Code(0x8004C210), true),
    SWITCH(ActiveMismatchMultiOperator, Code(0x8004C20B), true),
    SWITCH(ActiveMismatchMultiValue, Code(0x8004C20C), true),
    SWITCH(ActiveNotEmptyCriteria, Code(0x8004C209), true),
    SWITCH(ActiveUncompatibleAssignment, Code(0x8004C203), true),
    SWITCH(ActiveUnknownOperator, Code(0x8004C204), true),
    SWITCH(ActiveUnknownSetParameter, E_INVALIDARG, true),
    SWITCH(Detect50Conditions, S_OK, false),
    SWITCH(DetectAddSelectCondOnExt, E_FAIL, false),
    SWITCH(DetectAppendCBPDemote, E_FAIL, false),
    SWITCH(DetectAppendCBPPromoteDemote, E_FAIL, false),
    SWITCH(DetectAutonameInvalidInput, E_INVALIDARG, true),
    SWITCH(DetectBQWithoutFilterOnAttrAndFunc, E_FAIL, false),
    SWITCH(DetectCallOnGetXXXValueOnMulti, S_OK, true),
    SWITCH(DetectCallVersioningServiceWithInvalidPLMID, E_INVALIDARG, false),
    SWITCH(DetectCombinedFilter, S_OK, false),
    SWITCH(DetectDoubleAssignment, Code(0x8004C205), false),
    SWITCH(DetectEqualTypesUsingClass, S_OK, false),
    SWITCH(DetectEqualTypesUsingClassImpl, S_OK, false),
    SWITCH(DetectEqualTypesUsingId, S_OK, false),
    SWITCH(DetectExistingIterative, Code(0x8004C211), false),
    SWITCH(DetectFilterOnExtension, S_OK, false),
    SWITCH(DetectFunctionFilter, S_OK, false),
    SWITCH(DetectIncompatibleTypeInAnd, Code(0x8004C210), false),
    SWITCH(DetectIntegerOrStringOnEnumAttribute, S_OK, false),
    SWITCH(DetectInvalidAddIterative, Code(0x8004C203), false),
    SWITCH(DetectInvalidAttributeNameOrType, E_INVALIDARG, true),
    SWITCH(DetectLoadMetadataPLMxTWhenConnectedToQ4, S_OK, false),
    SWITCH(DetectNoFilterSelectCriteria, S_OK, false),
    SWITCH(DetectNonBasicQueryReady, S_OK, false),
    SWITCH(DetectNonXZUQReady, S_OK, false),
    SWITCH(DetectNotEmptyCondition, Code(0x8004C209), false),
    SWITCH(DetectNotEmptyQueryFilter, Code(0x8004C209), false),
    SWITCH(DetectOneFilterPerCriteria, Code(0x8004C203), false),
    SWITCH(DetectParsingError, E_FAIL, false),
    SWITCH(DetectRecordReadSetAdapterImplExtensionLost, S_OK, false),
    SWITCH(DetectSelectOnDerivedTypeBasicQ4, S_OK, false),
    SWITCH(DetectSelectOnDerivedTypeBasicTST, S_OK, false),
    SWITCH(DetectSelectOnDerivedTypeOtherQ4, S_OK, false),
    SWITCH(DetectSelectOnDerivedTypeOtherTST, S_OK, false),
    SWITCH(DetectUnknownAttribute, Code(0x8004C202), false),
    SWITCH(DetectValidityQuery, S_OK, false),
    SWITCH(DetectWildValue, Code(0x8004C20A), false),
    SWITCH(DetectXMLReadError, E_FAIL, false),
};
#undef SWITCH

TEST(HavrelImpactSwitches, OutsideTheHarnessOnlyHardSwitchesGiveTheirCode) {
    // A row added or lost changes this count, so it has to be updated along with the table.
    ASSERT_EQ(std::size(kSwitches), 52u);
    if (!Given(nullptr, "ABORT", nullptr))
        GTEST_SKIP() << "the settings were read earlier in this process";
    testing::internal::CaptureStdout();
    // The mode given is ABORT, so a switch that obeyed it would end the process in this loop;
    // without a log name it is ignored.
    for (const SwitchCase& c : kSwitches)
        EXPECT_EQ(c.call(), c.hard ? c.code : S_OK) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// ACTIVE differs from TRACE and VERBOSE in that it changes results without printing anything.
TEST(HavrelImpactSwitches, ActiveAloneGivesEveryCodeSilently) {
    if (!Given("run7", "ACTIVE", nullptr))
        GTEST_SKIP() << "the settings were read earlier in this process";
    testing::internal::CaptureStdout();
    for (const SwitchCase& c : kSwitches)
        EXPECT_EQ(c.call(), c.code) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(HavrelImpactSwitches, VerbosePrintsMessageAndStackAndGivesTheCode) {
    if (!Given("nightly", "VERBOSE", nullptr))
        GTEST_SKIP() << "the settings were read earlier in this process";
    // Fixed frames make the output predictable: each detector prints its message and then one line
    // per frame.
    QexStackTraceOverride::Set({"frame one", "frame two"});
    testing::internal::CaptureStdout();
    EXPECT_EQ(HavrelImpact::DetectWildValue(), Code(0x8004C20A));
    // The code is S_OK, so only the message shows that this detector was triggered.
    EXPECT_EQ(HavrelImpact::DetectCombinedFilter(), S_OK);
    EXPECT_EQ(HavrelImpact::ActiveInvalidArg(), E_INVALIDARG); // a hard switch prints nothing
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "HavrelImpact::DetectWildValue detected on YKW nightly\nframe one\nframe two\n"
              "HavrelImpact::DetectCombinedFilter detected on YKW nightly\nframe one\nframe two\n");
    QexStackTraceOverride::Reset();
}

TEST(HavrelImpactSwitches, TraceKeepsTheCallersResult) {
    if (!Given("t", "TRACE,DetectParsingError", nullptr))
        GTEST_SKIP() << "the settings were read earlier in this process";
    QexStackTraceOverride::Set({});
    testing::internal::CaptureStdout();
    // The code of this switch is E_FAIL, but TRACE only reports, so S_OK comes back.
    // DetectXMLReadError is not named, and so it neither prints nor fails.
    EXPECT_EQ(HavrelImpact::DetectParsingError(), S_OK);
    EXPECT_EQ(HavrelImpact::DetectXMLReadError(), S_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "HavrelImpact::DetectParsingError detected on YKW t\n");
    QexStackTraceOverride::Reset();
}

// The doubled, leading and trailing commas check that empty entries are passed over and do not
// select or exclude other switches.
TEST(HavrelImpactSwitches, NamesWithoutModeWordAreActive) {
    if (!Given("run", "DetectWildValue,,DetectParsingError", ",DetectXMLReadError,"))
        GTEST_SKIP() << "the settings were read earlier in this process";
    for (const SwitchCase& c : kSwitches) {
        const bool selected =
            std::string(c.name) == "DetectWildValue" || std::string(c.name) == "DetectParsingError";
        // The || binds tighter than the conditional operator, so a switch that is hard or named
        // gives its code and the others give S_OK.
        EXPECT_EQ(c.call(), c.hard || selected ? c.code : S_OK) << c.name;
    }
    EXPECT_EQ(HavrelImpact::StrictControl("DetectXMLReadError"), HavrelImpact::NoControl);
}

// ALL next to the mode word selects every switch, and HavrelNoStrictMode still takes single ones
// out.
TEST(HavrelImpactSwitches, AbortAllStopsOnEveryDetectorButTheExcludedOne) {
    if (!Given("ci", "ABORT,ALL", "DetectCombinedFilter"))
        GTEST_SKIP() << "the settings were read earlier in this process";
    // This style forks the child from the process as it stands, so the overrides given above carry
    // over without running the test again.
    testing::FLAGS_gtest_death_test_style = "fast";
    testing::internal::CaptureStdout();
    // S_OK is also this switch's own code, so the proof that it was left out is that the process
    // goes on and nothing is printed.
    EXPECT_EQ(HavrelImpact::DetectCombinedFilter(), S_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(HavrelImpact::StrictControl("DetectCombinedFilter"), HavrelImpact::NoControl);
    EXPECT_EQ(HavrelImpact::StrictControl("DetectWildValue"), HavrelImpact::ABORT);
    // The stop happens in the forked child; the test process itself carries on.
    EXPECT_DEATH(HavrelImpact::DetectFilterOnExtension(), "");
}

// Operator and attribute have to match in both directions: the two ONEOF operators are for
// multi-valued attributes only, and those accept nothing else in the table, not even NoOp. A
// mismatch either way gives 0x8004C20B, the code that ActiveMismatchMultiOperator has in the
// switch table.
TEST(HavrelImpactChecks, MultiValuedAttributesTakeTheOneOfOperatorsOnly) {
    const struct {
        bool multi;
        RelationalOperator::Op op;
        HRESULT expected;
    } cases[] = {
        {true, RelationalOperator::CONTAINS_ONEOF, S_OK},
        {true, RelationalOperator::NOT_CONTAINS_ONEOF, S_OK},
        {true, RelationalOperator::EQ, Code(0x8004C20B)},
        {true, RelationalOperator::NoOp, Code(0x8004C20B)},
        {false, RelationalOperator::EQ, S_OK},
        {false, RelationalOperator::LIKE, S_OK},
        {false, RelationalOperator::NOT_NULL, S_OK},
        {false, RelationalOperator::CONTAINS_ONEOF, Code(0x8004C20B)},
        {false, RelationalOperator::NOT_CONTAINS_ONEOF, Code(0x8004C20B)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HavrelImpact::TestMultiOperator(c.multi, c.op), c.expected) << c.multi << " " << c.op;
}

} // namespace
