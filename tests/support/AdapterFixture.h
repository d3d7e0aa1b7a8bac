#pragma once
// Each test starts from an empty stand-in adapter description, no component, an open access gate and
// exit callbacks that run only by hand; what a test changes is put back afterwards.
#include <gtest/gtest.h>

#include <havrel/QexPLMPrivateCertifServices.h>
#include <qex/QexComponentTesting.h>
#include <qex/QexExitCallbacksTesting.h>
#include <qex/QexIvdLimitedAccessCtrlTesting.h>
#include <qex/QexPLMAdapterTesting.h>

class AdapterFixture : public testing::Test {
protected:
    void SetUp() override {
        QexExitCallbacksTesting::SetAutomaticRun(false);
        // Exit callbacks left by earlier tests run with a code that leaves everything as it is, and go.
        QexExitCallbacksTesting::RunNow(17);
        QexPLMAdapterTesting::Reset();
        QexComponentTesting::ResetCounts();
        QexIvdLimitedAccessCtrlTesting::ResetCount();
    }
    void TearDown() override {
        QexIvdLimitedAccessCtrlTesting::SetAnswer(S_OK);
        QexComponentTesting::RefuseCreation("QexPLMAdapter", S_OK);
        QexPLMPrivateCertifServices::CertifSwitchTestCleanUp();
        QexPLMAdapterTesting::Reset();
    }

    static int Creations() { return QexComponentTesting::CreationCount("QexPLMAdapter"); }
};
