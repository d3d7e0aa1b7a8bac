// The checks over types and the repository-dependent detector, over the dictionary fixture.
#include <gtest/gtest.h>

#include "TypeFixture.h"

#include <havrel/HavrelImpact.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexStackTraceOverride.h>

namespace {

// The literal is too large for a signed 32-bit HRESULT, hence the cast. The top bit is set, which
// makes the value negative and so a failure code.
constexpr HRESULT E_INVALIDATTRIBUTE = static_cast<HRESULT>(0x8004C202);
constexpr HRESULT E_INCOMPATIBLETYPES = static_cast<HRESULT>(0x8004C210);

class HavrelImpactTypes : public TypeFixture {
protected:
    void SetUp() override {
        TypeFixture::SetUp();
        // Attributes load through the connected provider of the repository.
        QexPLMAdapterTesting::Connection provider;
        provider.repository = "PLM1";
        QexPLMAdapterTesting::AddProvider(provider);
    }
};

TEST_F(HavrelImpactTypes, CheckAttributeFindsTheTypesAttributesOnTheDefaultMask) {
    QexPLMType* product = Type("SampleProduct");
    ASSERT_TRUE(product);
    // Starts as true so that the first check shows the output being cleared even when the call
    // refuses its arguments.
    bool multi = true;
    EXPECT_EQ(HavrelImpact::CheckAttribute(nullptr, QexString("V_count"), multi), E_INVALIDARG);
    EXPECT_FALSE(multi);
    EXPECT_EQ(HavrelImpact::CheckAttribute(product, QexString(""), multi), E_INVALIDARG);
    EXPECT_EQ(HavrelImpact::CheckAttribute(product, QexString("V_count"), multi), S_OK);
    EXPECT_FALSE(multi);
    EXPECT_EQ(HavrelImpact::CheckAttribute(product, QexString("V_unknown"), multi), E_INVALIDATTRIBUTE);
}

// The relation has a direction: the first type must be the second or derive from it. SampleProduct
// against PLMCoreReference is accepted, the reverse is not.
TEST_F(HavrelImpactTypes, RelatedTypesFollowInheritanceAndExtensions) {
    QexPLMType* product = Type("SampleProduct");
    QexPLMType* reference = Type("PLMCoreReference");
    QexPLMType* port = Type("SamplePort");
    QexPLMType* extension =
        Type(QexPLMTypeId(static_cast<QexPLMTypeId_Classification>(3), "SampleExtension"));
    // Stops here if a type is not found: a null argument also gives E_INCOMPATIBLETYPES, so the
    // refusals below could otherwise pass for the wrong reason.
    ASSERT_TRUE(product && reference && port && extension);
    EXPECT_EQ(HavrelImpact::TestRelatedTypes(product, product), S_OK);
    EXPECT_EQ(HavrelImpact::TestRelatedTypes(product, reference), S_OK);
    EXPECT_EQ(HavrelImpact::TestRelatedTypes(reference, product), E_INCOMPATIBLETYPES);
    EXPECT_EQ(HavrelImpact::TestRelatedTypes(nullptr, product), E_INCOMPATIBLETYPES);
    EXPECT_EQ(HavrelImpact::TestRelatedTypes(product, nullptr), E_INCOMPATIBLETYPES);
    // An extension counts as related to a type it applies to, here the product and not the port.
    EXPECT_EQ(HavrelImpact::TestRelatedTypes(product, extension), S_OK);
    EXPECT_EQ(HavrelImpact::TestRelatedTypes(port, extension), E_INCOMPATIBLETYPES);
}

// Prepares tracing under the log name h. It gives up if one of the three variables was read
// before, because an override would then come too late. HavrelNoStrictMode is checked but not set.
// False tells the caller to skip, also when an override is refused.
bool InHarnessTracing() {
    for (const char* name : {"YKW_LOG_NAME", "HavrelStrictMode", "HavrelNoStrictMode"})
        if (QexEnvOverride::WasRead(name))
            return false;
    return QexEnvOverride::Set("YKW_LOG_NAME", "h") && QexEnvOverride::Set("HavrelStrictMode", "TRACE");
}

TEST_F(HavrelImpactTypes, SelectOnDerivedTypeNamesTheQ4DetectorsOffTheTestRepository) {
    if (!InHarnessTracing())
        GTEST_SKIP() << "the settings were read earlier in this process";
    // With an empty stack no frames are printed after the messages, so the captured text can be
    // compared in full.
    QexStackTraceOverride::Set({});
    testing::internal::CaptureStdout();
    EXPECT_EQ(HavrelImpact::TestSelectOnDerivedType(QexPLMQueryFilterEnum::BasicQuery), S_OK);
    // BasicQuery leads to the Basic detector, and mode 3 to the Other one. Both return S_OK, so
    // only the printed name shows which one ran.
    EXPECT_EQ(HavrelImpact::TestSelectOnDerivedType(static_cast<QexPLMQueryFilterEnum::QueryMode>(3)), S_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "HavrelImpact::DetectSelectOnDerivedTypeBasicQ4 detected on YKW h\n"
              "HavrelImpact::DetectSelectOnDerivedTypeOtherQ4 detected on YKW h\n");
    QexStackTraceOverride::Reset();
}

TEST_F(HavrelImpactTypes, SelectOnDerivedTypeNamesTheTstDetectorsWhenConnectedThere) {
    if (!InHarnessTracing())
        GTEST_SKIP() << "the settings were read earlier in this process";
    QexPLMAdapterTesting::Connection provider;
    provider.repository = "TST";
    // The fixture has already connected PLM1, which has to go so that TST is the only provider.
    QexPLMAdapterTesting::Reset();
    QexPLMAdapterTesting::AddProvider(provider);
    QexStackTraceOverride::Set({});
    testing::internal::CaptureStdout();
    // This first call settles which repository applies, so it must happen while TST is connected.
    HavrelImpact::TestSelectOnDerivedType(QexPLMQueryFilterEnum::BasicQuery);
    // The answer is held: a later disconnection does not change it.
    QexPLMAdapterTesting::Reset();
    HavrelImpact::TestSelectOnDerivedType(static_cast<QexPLMQueryFilterEnum::QueryMode>(1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "HavrelImpact::DetectSelectOnDerivedTypeBasicTST detected on YKW h\n"
              "HavrelImpact::DetectSelectOnDerivedTypeOtherTST detected on YKW h\n");
    QexStackTraceOverride::Reset();
}

} // namespace
