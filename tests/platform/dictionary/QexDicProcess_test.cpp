/*
 * Covers the dictionary a process gets from the environment variable instead of from an installed
 * one. Each case checks that nothing was chosen yet, sets or removes the variable, and only then
 * makes the first request, because a later change would have no effect. The outcomes are a loaded
 * file, a refused file and no dictionary.
 */
#include <qex/QexDicProcess.h>

#include <qex/HQMIDicMgr.h>
#include <qex/QexDicTesting.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexTraceCapture.h>

#include "DictionaryFixture.h"

namespace {

// The variable is read once per process: these cases run first in a process of their own under ctest,
// and skip when another case already chose the dictionary.
TEST(DictionaryFileVariableTest, NamesTheFileLoadedAtTheFirstRequest) {
    // The order of the two conditions matters: when the dictionary is already chosen, the variable
    // is left unchanged.
    if (QexDicTesting::HasChosen() ||
        !QexEnvOverride::Set(QexDicFileVariable, DictionaryFixturePath("small.json").c_str()))
        GTEST_SKIP() << "the process already chose its dictionary";
    HQMIDicMgr_var mgr;
    ASSERT_EQ(GetHQMIDicMgr(mgr.Out()), S_OK);
    HQMIDicGenericClass_var c;
    EXPECT_EQ(mgr->GetGenericClass("TinyRoot", c.Out()), S_OK);
}

TEST(DictionaryFileVariableTest, ARefusedFileLeavesNoDictionaryAndSaysWhy) {
    const std::string path = DictionaryFixturePath("bad/parent_loop.json");
    if (QexDicTesting::HasChosen() || !QexEnvOverride::Set(QexDicFileVariable, path.c_str()))
        GTEST_SKIP() << "the process already chose its dictionary";
    // The capture has to exist before the first request, which is when the refusal is reported.
    QexTraceCapture capture;
    HQMIDicMgr_var mgr;
    EXPECT_EQ(GetHQMIDicMgr(mgr.Out()), E_FAIL);
    // A second request fails in the same way but adds no second report: the comparison below
    // expects exactly one line for both.
    EXPECT_EQ(GetHQMIDicMgr(mgr.Out()), E_FAIL);
    EXPECT_EQ(capture.Abends(), std::vector<std::string>{"***ERROR*** metadata dictionary not loaded: " +
                                                         path + ": class \"A\": parent loop"});
}

TEST(DictionaryFileVariableTest, WithoutTheVariableThereIsNoDictionary) {
    if (QexDicTesting::HasChosen() || !QexEnvOverride::Unset(QexDicFileVariable))
        GTEST_SKIP() << "the process already chose its dictionary";
    HQMIDicMgr_var mgr;
    EXPECT_EQ(GetHQMIDicMgr(mgr.Out()), E_FAIL);
}

} // namespace
