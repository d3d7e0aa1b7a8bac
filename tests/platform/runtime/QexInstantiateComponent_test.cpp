/*
 * Checks creation of objects by registered class name: what a success hands out, which code each
 * failure gives, and how a test can have creation refused. A small component counts its live
 * instances. The fixture registers its factory and resets the creation counts before each test,
 * then lifts any refusal and requires that no instance is left. A failure case therefore catches a
 * leaked object as well as a wrong return code.
 */
#include <gtest/gtest.h>

#include <qex/QexComponentTesting.h>
#include <qex/QexInstantiateComponent.h>

namespace {

const GUID IID_TestComponentItf = {
    0x5C1E2D3A, 0x4B5C, 0x4D6E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};
// Differs from the identifier above only in its last byte, F7 against F6, so a comparison has to
// cover the whole GUID to turn it down.
const GUID IID_NotOffered = {0x5C1E2D3A, 0x4B5C, 0x4D6E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF7}};

struct TestComponent : QexBaseUnknown {
    static inline int alive = 0;
    TestComponent() { ++alive; }
    ~TestComponent() override { --alive; }
    // Takes the caller's reference before handing out the pointer. A null out fails the first test
    // and is left to the base class, like any other identifier.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (out && iid == IID_TestComponentItf) {
            AddRef();
            *out = this;
            return S_OK;
        }
        return QexBaseUnknown::QueryInterface(iid, out);
    }
    using QexBaseUnknown::QueryInterface;
};

HRESULT MakeComponent(QexBaseUnknown** out) {
    *out = new TestComponent;
    return S_OK;
}
HRESULT FailingFactory(QexBaseUnknown**) {
    return E_OUTOFMEMORY;
}
// Reports success without touching its output, so the caller can notice the missing object only if
// it nulled the pointer beforehand. The table below expects E_FAIL for it.
HRESULT EmptyFactory(QexBaseUnknown**) {
    return S_OK;
}

class QexInstantiateComponentTest : public testing::Test {
protected:
    void SetUp() override {
        QexRegisterComponent("TestComponent", &MakeComponent);
        QexComponentTesting::ResetCounts();
    }
    void TearDown() override {
        // S_OK lifts a refusal. One left in force by a test that stopped early would make creation
        // fail in the next test.
        QexComponentTesting::RefuseCreation("TestComponent", S_OK);
        EXPECT_EQ(TestComponent::alive, 0);
    }
};

TEST_F(QexInstantiateComponentTest, CreatesByClassNameWithOneReference) {
    void* out = nullptr;
    ASSERT_EQ(QexInstantiateComponent("TestComponent", IID_TestComponentItf, &out), S_OK);
    // The void pointer is read as the base first and then downcast, which needs the base to share
    // the object's address, as it does with this single inheritance.
    auto* component = static_cast<TestComponent*>(static_cast<QexBaseUnknown*>(out));
    ASSERT_NE(component, nullptr);
    // A new object starts with one reference and QueryInterface adds a second, so a count of 1
    // shows that the creating call gave up its own.
    EXPECT_EQ(component->GetRefCount(), 1u);
    EXPECT_EQ(QexComponentTesting::CreationCount("TestComponent"), 1);
    component->Release();
}

TEST_F(QexInstantiateComponentTest, FailuresLeaveTheOutputNull) {
    QexRegisterComponent("TestFailing", &FailingFactory);
    QexRegisterComponent("TestEmpty", &EmptyFactory);
    QexRegisterComponent("TestRemoved", &MakeComponent);
    // Registering a null factory withdraws the name, which then fails with E_FAIL like one never
    // registered.
    QexRegisterComponent("TestRemoved", nullptr);
    struct Case {
        const char* className;
        const GUID& iid;
        HRESULT expected;
    };
    const Case cases[] = {
        {"TestUnknown", IID_TestComponentItf, E_FAIL},        {"TestRemoved", IID_TestComponentItf, E_FAIL},
        {"TestFailing", IID_TestComponentItf, E_OUTOFMEMORY}, {"TestEmpty", IID_TestComponentItf, E_FAIL},
        {"TestComponent", IID_NotOffered, E_NOINTERFACE}, // the new object is released
        {nullptr, IID_TestComponentItf, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className ? c.className : "(null)");
        // Starts from a non-null junk value, so the null check below proves that the failing call
        // wrote to the output.
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(QexInstantiateComponent(c.className, c.iid, &out), c.expected);
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(QexInstantiateComponent("TestComponent", IID_TestComponentItf, nullptr), E_INVALIDARG);
}

TEST_F(QexInstantiateComponentTest, RefusalAndCounts) {
    QexComponentTesting::RefuseCreation("TestComponent", E_UNEXPECTED);
    void* out = nullptr;
    EXPECT_EQ(QexInstantiateComponent("TestComponent", IID_IUnknown, &out), E_UNEXPECTED);
    EXPECT_EQ(QexInstantiateComponent("TestComponent", IID_IUnknown, &out), E_UNEXPECTED);
    EXPECT_EQ(out, nullptr);
    // A success code refuses too: success without an object.
    QexComponentTesting::RefuseCreation("TestComponent", S_FALSE);
    EXPECT_EQ(QexInstantiateComponent("TestComponent", IID_IUnknown, &out), S_FALSE);
    EXPECT_EQ(out, nullptr);
    QexComponentTesting::RefuseCreation("TestComponent", S_OK);
    ASSERT_EQ(QexInstantiateComponent("TestComponent", IID_IUnknown, &out), S_OK);
    static_cast<QexBaseUnknown*>(out)->Release();
    // Refused attempts count too: two with E_UNEXPECTED, one with S_FALSE and one that succeeded
    // make 4.
    EXPECT_EQ(QexComponentTesting::CreationCount("TestComponent"), 4);
    QexComponentTesting::ResetCounts();
    EXPECT_EQ(QexComponentTesting::CreationCount("TestComponent"), 0);
}

} // namespace
