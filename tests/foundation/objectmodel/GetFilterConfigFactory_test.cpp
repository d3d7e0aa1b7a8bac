// The exported entry that creates the filter-configuration factory component.
#include <gtest/gtest.h>

#include <havrel/GetFilterConfigFactory.h>
#include <havrel/QexIPLMFilterConfigFactoryNotImpl.h>
#include <qex/QexComponentTesting.h>
#include <qex/QexInstantiateComponent.h>

namespace {

// The name under which the entry point asks the runtime for its component, so the registrations
// below must use the same text.
constexpr const char* Component = "QexCfgFilterFactory";

// The creator hands over the new object with its first reference, which then passes to the caller.
HRESULT MakeFactory(QexBaseUnknown** out) {
    *out = new QexIPLMFilterConfigFactoryNotImpl;
    return S_OK;
}

// A component that is not a filter-configuration factory.
HRESULT MakeOther(QexBaseUnknown** out) {
    *out = new QexBaseUnknown;
    return S_OK;
}

// Registrations, refusals and counts are global to the process. A null creator removes the
// registration and S_OK lifts the refusal, so each test starts without a component.
class GetFilterConfigFactoryTest : public testing::Test {
protected:
    void SetUp() override { QexComponentTesting::ResetCounts(); }
    void TearDown() override {
        QexRegisterComponent(Component, nullptr);
        QexComponentTesting::RefuseCreation(Component, S_OK);
    }
};

TEST_F(GetFilterConfigFactoryTest, EachCallCreatesANewFactoryComponent) {
    QexRegisterComponent(Component, &MakeFactory);
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(GetFilterConfigFactory(&first), S_OK);
    ASSERT_EQ(GetFilterConfigFactory(&second), S_OK);
    ASSERT_NE(first, nullptr);
    // Both factories are still alive here, so different addresses prove that they are two objects.
    EXPECT_NE(first, second);
    EXPECT_EQ(QexComponentTesting::CreationCount(Component), 2);
    // The output is a void pointer that already points at the factory interface, which is why a
    // static_cast is enough.
    auto* factory = static_cast<QexIPLMFilterConfigFactory*>(first);
    EXPECT_STREQ(factory->IsA(), "QexIPLMFilterConfigFactory");
    EXPECT_EQ(factory->GetRefCount(), 1u);
    factory->Release();
    static_cast<QexIPLMFilterConfigFactory*>(second)->Release();
}

TEST_F(GetFilterConfigFactoryTest, RuntimeFailuresComeBackUnchanged) {
    void* out = nullptr;
    EXPECT_EQ(GetFilterConfigFactory(&out), E_FAIL); // no such component
    EXPECT_EQ(out, nullptr);
    QexRegisterComponent(Component, &MakeFactory);
    // The component is registered but its creation is refused, so this code can only have come
    // from the runtime.
    QexComponentTesting::RefuseCreation(Component, E_OUTOFMEMORY);
    EXPECT_EQ(GetFilterConfigFactory(&out), E_OUTOFMEMORY);
    EXPECT_EQ(out, nullptr);
    // The component is asked for the factory interface itself.
    QexComponentTesting::RefuseCreation(Component, S_OK);
    // Creation works now, but the object does not offer the requested interface, and the output
    // stays null.
    QexRegisterComponent(Component, &MakeOther);
    EXPECT_EQ(GetFilterConfigFactory(&out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

TEST_F(GetFilterConfigFactoryTest, NullOutputIsRefusedWithoutAskingTheRuntime) {
    QexRegisterComponent(Component, &MakeFactory);
    EXPECT_EQ(GetFilterConfigFactory(nullptr), E_INVALIDARG);
    // A count of zero shows that the null check comes before any attempt to create the component.
    EXPECT_EQ(QexComponentTesting::CreationCount(Component), 0);
}

} // namespace
