#pragma once
// Installs a dictionary fixture as the process's dictionary for a test, and checks at the end that
// every reference the test took was given back.
#include <gtest/gtest.h>

#include <string>

#include <qex/HQMIDicMgr.h>
#include <qex/QexDicTesting.h>

inline std::string DictionaryFixturePath(const std::string& name) {
    return std::string(HAVREL_TEST_DATA_DIR) + "/dictionary/" + name;
}

class DictionaryTest : public testing::Test {
protected:
    void Install(const std::string& fixture) {
        std::string message;
        ASSERT_TRUE(QexDicTesting::InstallFile(DictionaryFixturePath(fixture), &message)) << message;
        ASSERT_EQ(GetHQMIDicMgr(mgr.Out()), S_OK);
        baseline = QexDicTesting::HeldReferences();
    }
    void SetUp() override { Install("core.json"); }
    void TearDown() override {
        mgr.Reset();
        EXPECT_EQ(QexDicTesting::HeldReferences(), baseline - 1) << "references left held";
        QexDicTesting::SetFreshWrappers(false);
    }
    HQMIDicGenericClass_var Class(const char* name) {
        HQMIDicGenericClass_var c;
        EXPECT_EQ(mgr->GetGenericClass(name, c.Out()), S_OK) << name;
        return c;
    }

    HQMIDicMgr_var mgr;
    long baseline = 0;
};
