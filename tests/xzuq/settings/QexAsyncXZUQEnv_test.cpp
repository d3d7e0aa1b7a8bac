/*
 * Checks how the settings object turns environment variables into values: the defaults, the
 * switches, the numbers and the limits applied to them. Given clears the known variables and sets
 * those of the case, and must run before the first call of s(), because the values are read at
 * that point. The parameterized suites run one text per case for the same reason.
 */
#include <havrel/QexAsyncXZUQEnv.h>

#include <climits>
#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

#include <qex/QexEnvOverride.h>

namespace {

// Each case runs in a process of its own, so the variables are given before the first read.
void Given(std::initializer_list<std::pair<const char*, const char*>> variables) {
    // Clears variables inherited from the shell or build machine, which would otherwise change the
    // expected defaults. A variable that a new test relies on belongs in this list too. A failed
    // ASSERT here leaves only this function, not the calling test.
    for (const char* name :
         {"ENABLE_XZUQ_REQUEST_GENERATOR", "MAX_OBJECTS_WEIGHT_PER_REQUEST",
          "MAX_INSTRUCTIONS_COUNT_PER_REQUEST", "XZUQ_MAX_OPERATORS", "XZUQ_OIDS_PER_INST",
          "XZUQ_OIDS_PER_INST_PATH", "XZUQ_INSTS_PER_REQUEST", "XZUQ_MAX_INSTS_PER_REQUEST",
          "XZUQ_MAXHTTPTHREADS_MAXREQUESTS", "XZUQ_NO_MIX_TYPES", "IVD_HTTP_MAX", "XZUQ_SET_LIFESPAN_SECONDS",
          "IVD_DO_NOT_COMPRESS_HTTP_UPLOAD", "IVD_WAIT_IN_ASYNC_PROCESS", "xZUQ_USESET"})
        ASSERT_TRUE(QexEnvOverride::Unset(name));
    for (const auto& [name, value] : variables)
        ASSERT_TRUE(QexEnvOverride::Set(name, value));
}

TEST(QexAsyncXZUQEnv, DefaultsWithoutVariables) {
    Given({});
    const QexAsyncXZUQEnv& e = QexAsyncXZUQEnv::s();
    // Both accessors must hand out the same object.
    EXPECT_EQ(&e, &QexAsyncXZUQEnv::env());
    EXPECT_FALSE(e._EnableRequestGenerator);
    EXPECT_EQ(e._MaxObjectsWeightPerRequest, 30000);
    EXPECT_EQ(e._MaxInstructionsCountPerRequest, 5);
    EXPECT_EQ(e._XZUQ_MaxOperators, 500);
    EXPECT_EQ(e._XZUQ_Oids_Per_Inst, 3060);
    EXPECT_EQ(e._XZUQ_Oids_Per_Inst_Path, 3060);
    EXPECT_EQ(e._XZUQ_Insts_Per_Request, 1);
    EXPECT_EQ(e._XZUQ_Max_Insts_Per_Request, 100u);
    EXPECT_FALSE(e._XZUQ_MaxHttpThreadsMaxRequests);
    EXPECT_TRUE(e._XZUQ_MixTypes);
    EXPECT_EQ(e._IVD_HttpMax, 4);
    EXPECT_EQ(e._NbOfStaticSets, 8);
    // 23 hours in milliseconds: 23 * 3600 * 1000.
    EXPECT_EQ(e._SetLifespanMs, 82800000);
    EXPECT_FALSE(e._IVD_DoNotCompressHttpUpload);
    EXPECT_TRUE(e._IVD_WaitInAsyncProcess.IsEmpty());
    EXPECT_FALSE(e._XZUQ_UseSet);
    EXPECT_EQ(e._LastPIDAndRoleChunkSize, 900);
    const QexAsyncXZUQEnv copy(e);
    EXPECT_EQ(copy._SetLifespanMs, e._SetLifespanMs);
}

TEST(QexAsyncXZUQEnv, SwitchesAndTextsFromTheEnvironment) {
    // For the switches only the presence of the variable counts: an empty text and even "0" turn
    // them on. XZUQ_NO_MIX_TYPES works the other way round and clears _XZUQ_MixTypes.
    Given({{"ENABLE_XZUQ_REQUEST_GENERATOR", ""},
           {"XZUQ_MAXHTTPTHREADS_MAXREQUESTS", "0"},
           {"XZUQ_NO_MIX_TYPES", "anything"},
           {"IVD_DO_NOT_COMPRESS_HTTP_UPLOAD", ""},
           {"IVD_WAIT_IN_ASYNC_PROCESS", "wait here"},
           {"xZUQ_USESET", ""}});
    const QexAsyncXZUQEnv& e = QexAsyncXZUQEnv::s();
    EXPECT_TRUE(e._EnableRequestGenerator);
    EXPECT_TRUE(e._XZUQ_MaxHttpThreadsMaxRequests);
    EXPECT_FALSE(e._XZUQ_MixTypes);
    EXPECT_TRUE(e._IVD_DoNotCompressHttpUpload);
    EXPECT_EQ(e._IVD_WaitInAsyncProcess, "wait here");
    EXPECT_TRUE(e._XZUQ_UseSet);
}

TEST(QexAsyncXZUQEnv, AtoiNumbersAreNeverClamped) {
    Given({{"MAX_OBJECTS_WEIGHT_PER_REQUEST", "-7"},
           {"MAX_INSTRUCTIONS_COUNT_PER_REQUEST", "12abc"},
           {"XZUQ_MAX_OPERATORS", "abc"},
           {"IVD_HTTP_MAX", "0"}});
    const QexAsyncXZUQEnv& e = QexAsyncXZUQEnv::s();
    EXPECT_EQ(e._MaxObjectsWeightPerRequest, -7);
    // atoi reads the leading digits and stops at the first other character, so "12abc" gives 12
    // and "abc" gives 0. Neither 0 nor a negative number is replaced by the default here.
    EXPECT_EQ(e._MaxInstructionsCountPerRequest, 12);
    EXPECT_EQ(e._XZUQ_MaxOperators, 0);
    EXPECT_EQ(e._IVD_HttpMax, 0);
}

TEST(QexAsyncXZUQEnv, IdentifiersPerInstructionBelowOneGiveTheDefault) {
    // -5 is below 1 and falls back to 3060, while 1200 is taken as given.
    Given({{"XZUQ_OIDS_PER_INST", "-5"}, {"XZUQ_OIDS_PER_INST_PATH", "1200"}});
    EXPECT_EQ(QexAsyncXZUQEnv::s()._XZUQ_Oids_Per_Inst, 3060);
    EXPECT_EQ(QexAsyncXZUQEnv::s()._XZUQ_Oids_Per_Inst_Path, 1200);
}

TEST(QexAsyncXZUQEnv, IdentifiersPerInstructionOfZero) {
    // Zero and a text without digits both fall back to 3060.
    Given({{"XZUQ_OIDS_PER_INST", "0"}, {"XZUQ_OIDS_PER_INST_PATH", "x"}});
    EXPECT_EQ(QexAsyncXZUQEnv::s()._XZUQ_Oids_Per_Inst, 3060);
    EXPECT_EQ(QexAsyncXZUQEnv::s()._XZUQ_Oids_Per_Inst_Path, 3060);
}

struct InstsCase {
    const char* text;
    int expected;
};

class InstructionsPerRequest : public ::testing::TestWithParam<InstsCase> {};

TEST_P(InstructionsPerRequest, ReadsOneDecimalOfAtLeastOne) {
    Given({{"XZUQ_INSTS_PER_REQUEST", GetParam().text}});
    EXPECT_EQ(QexAsyncXZUQEnv::s()._XZUQ_Insts_Per_Request, GetParam().expected);
}

// Text that is not a number, an empty text, zero and a negative number all end at 1; only "3"
// passes through unchanged.
INSTANTIATE_TEST_SUITE_P(QexAsyncXZUQEnv, InstructionsPerRequest,
                         ::testing::Values(InstsCase{"abc", 1}, InstsCase{"0", 1}, InstsCase{"", 1},
                                           InstsCase{"-2", 1}, InstsCase{"3", 3}));

TEST(QexAsyncXZUQEnv, MaxInstructionsPerRequestOfZeroGivesTheDefault) {
    // Unlike the setting above, whose fallback is 1, zero here gives 100.
    Given({{"XZUQ_MAX_INSTS_PER_REQUEST", "0"}});
    EXPECT_EQ(QexAsyncXZUQEnv::s()._XZUQ_Max_Insts_Per_Request, 100u);
}

struct LifespanCase {
    const char* text;
    int expected;
};

class Lifespan : public ::testing::TestWithParam<LifespanCase> {};

// The result is (seconds - 10) * 1000, so 3600 gives 3590 * 1000 = 3590000.
TEST_P(Lifespan, IsTenSecondsShortOfTheGivenOne) {
    Given({{"XZUQ_SET_LIFESPAN_SECONDS", GetParam().text}});
    EXPECT_EQ(QexAsyncXZUQEnv::s()._SetLifespanMs, GetParam().expected);
}

// 10 gives 0 and 5 gives -5000, so short lifespans are not raised to a minimum. 4000000 would give
// 3999990000, above INT_MAX, and is held at INT_MAX, as is 4294967295. Text without a number and
// negative input give the default of 82800000, from which no ten seconds are taken.
INSTANTIATE_TEST_SUITE_P(QexAsyncXZUQEnv, Lifespan,
                         ::testing::Values(LifespanCase{"3600", 3590000}, LifespanCase{"10", 0},
                                           LifespanCase{"5", -5000}, LifespanCase{"4000000", INT_MAX},
                                           LifespanCase{"4294967295", INT_MAX},
                                           LifespanCase{"soon", 82800000}, LifespanCase{"-3", 82800000}));

} // namespace
