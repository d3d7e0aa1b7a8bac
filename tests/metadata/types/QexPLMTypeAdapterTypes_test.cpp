// The adapter layer's interfaces of a type: the forwarding objects the type answers, the conversions
// to them by type and by identifier, and the way back to the type.
#include <gtest/gtest.h>

#include "TypeFixture.h"

#include <qex/QexIAdpExtType.h>
#include <qex/QexIAdpType.h>
#include <qex/QexMetaClass.h>

namespace {

using QexPLMTypeAdapterTypesTest = TypeFixture;

// Reads the reference count without changing it: Release returns what is left after undoing the
// AddRef.
unsigned long Count(QexBaseUnknown* object) {
    object->AddRef();
    return object->Release();
}

struct Case {
    const char* name;
    HRESULT extension; // what the extension forms answer
};
// SampleExtension is the one entry for which the extension forms succeed. The plain adapter forms
// work for all three.
const Case Cases[] = {
    {"SampleProduct", E_FAIL},
    {"SampleRelation", E_FAIL},
    {"SampleExtension", S_OK},
};

TEST_F(QexPLMTypeAdapterTypesTest, TypeAnswersNewForwardingObjectsSharingItsCount) {
    QexPLMType* type = Type("SampleExtension");
    ASSERT_NE(type, nullptr);
    // Others may hold references to the type as well, so the checks compare with this starting
    // count and not with a fixed number.
    const unsigned long baseline = Count(type);
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(type->QueryInterface(IID_QexIAdpType, &first), S_OK);
    ASSERT_EQ(type->QueryInterface(IID_QexIAdpType, &second), S_OK);
    // The untyped pointer is first turned back into IUnknown and then cast down. Going straight to
    // the derived interface would skip a pointer adjustment the class layout may need.
    auto* adapter = static_cast<QexIAdpType*>(static_cast<IUnknown*>(first));
    EXPECT_NE(first, second);
    EXPECT_EQ(adapter->GetImpl(0), type);
    EXPECT_STREQ(adapter->IsA(), "TIEQexIAdpTypeQexPLMType");
    EXPECT_EQ(adapter->GetMetaObject()->TypeOfClass(), TypeOfClass_TIE);
    // Each forwarding object accounts for one reference on the type, hence plus 2. GetImpl was
    // called in between and nothing was released for it, so it adds no reference.
    EXPECT_EQ(Count(type), baseline + 2);

    // The forwarding object answers its own interface and passes the others on to the type.
    void* again = nullptr;
    ASSERT_EQ(adapter->QueryInterface(IID_QexIAdpType, &again), S_OK);
    // Asking for its own interface returns the same object and not a third one. The added
    // reference is released right after.
    EXPECT_EQ(again, first);
    static_cast<IUnknown*>(again)->Release();
    void* extension = nullptr;
    ASSERT_EQ(adapter->QueryInterface(IID_QexIAdpExtType, &extension), S_OK);
    EXPECT_EQ(static_cast<QexIAdpExtType*>(static_cast<IUnknown*>(extension))->GetImpl(0), type);
    static_cast<IUnknown*>(extension)->Release();

    // The output starts as a non-null address, so the null checked below must have been written by
    // the refused call.
    void* none = &again;
    EXPECT_EQ(type->QueryInterface(IID_QexIPLMCompMetaDataService, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(type->QueryInterface(IID_QexIAdpType, nullptr), E_INVALIDARG);

    static_cast<IUnknown*>(first)->Release();
    static_cast<IUnknown*>(second)->Release();
    EXPECT_EQ(Count(type), baseline);
}

TEST_F(QexPLMTypeAdapterTypesTest, ConversionsByTypeAndByIdentifierLeadBackToTheType) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        QexPLMType* type = Type(c.name);
        ASSERT_NE(type, nullptr);
        const unsigned long baseline = Count(type);
        const QexPLMTypeId id(QexPLMTypeId_ClassifAny, c.name);

        QexIAdpType* byType = nullptr;
        QexIAdpType* byId = nullptr;
        ASSERT_EQ(QexPLMType::GetAdpTypeFromPLMType(type, byType), S_OK);
        ASSERT_EQ(QexPLMType::GetAdpTypeFromPLMTypeId(id, byId), S_OK);
        QexPLMType* back = nullptr;
        // The way back returns the original type with a reference for the caller, which is why
        // back is released each time.
        ASSERT_EQ(QexPLMType::GetPLMTypeFromAdpType(byId, back), S_OK);
        EXPECT_EQ(back, type);
        back->Release();
        EXPECT_EQ(byType->GetImpl(0), type);
        byType->Release();
        byId->Release();

        QexIAdpExtType* extByType = nullptr;
        QexIAdpExtType* extById = nullptr;
        // The result and the pointer must agree: for the first two entries the forms fail and
        // leave null, and for SampleExtension both give an object.
        EXPECT_EQ(QexPLMType::GetAdpExtTypeFromPLMType(type, extByType), c.extension);
        EXPECT_EQ(QexPLMType::GetAdpExtTypeFromPLMTypeId(id, extById), c.extension);
        EXPECT_EQ(extByType != nullptr, c.extension == S_OK);
        EXPECT_EQ(extById != nullptr, c.extension == S_OK);
        if (extByType) {
            ASSERT_EQ(QexPLMType::GetPLMTypeFromAdpExtType(extByType, back), S_OK);
            EXPECT_EQ(back, type);
            back->Release();
            extByType->Release();
        }
        if (extById)
            extById->Release();
        // Every reference taken in this round has been released by now, so a difference points to
        // a leak or a double release in one of the conversions.
        EXPECT_EQ(Count(type), baseline);
    }
}

TEST_F(QexPLMTypeAdapterTypesTest, RefusalsLeaveTheOutputNull) {
    int placeholder = 0;
    // The address of a local integer serves as a non-null start value. It is compared but never
    // followed, and it is put back before each check so that the null afterwards comes from the
    // call under test.
    auto* sentinel = reinterpret_cast<QexIAdpType*>(&placeholder);
    QexIAdpType* adapter = sentinel;
    EXPECT_EQ(QexPLMType::GetAdpTypeFromPLMType(nullptr, adapter), E_INVALIDARG);
    EXPECT_EQ(adapter, nullptr);
    QexIAdpExtType* extension = reinterpret_cast<QexIAdpExtType*>(sentinel);
    EXPECT_EQ(QexPLMType::GetAdpExtTypeFromPLMType(nullptr, extension), E_INVALIDARG);
    EXPECT_EQ(extension, nullptr);
    adapter = sentinel;
    EXPECT_EQ(
        QexPLMType::GetAdpTypeFromPLMTypeId(QexPLMTypeId(QexPLMTypeId_ClassifAny, "NoSuchType"), adapter),
        E_FAIL);
    EXPECT_EQ(adapter, nullptr);
    extension = reinterpret_cast<QexIAdpExtType*>(sentinel);
    // A default identifier is refused with the same E_FAIL as an unknown type name.
    EXPECT_EQ(QexPLMType::GetAdpExtTypeFromPLMTypeId(QexPLMTypeId(), extension), E_FAIL);
    EXPECT_EQ(extension, nullptr);

    QexPLMType* type = reinterpret_cast<QexPLMType*>(sentinel);
    EXPECT_EQ(QexPLMType::GetPLMTypeFromAdpType(nullptr, type), E_INVALIDARG);
    EXPECT_EQ(type, nullptr);
    EXPECT_EQ(QexPLMType::GetPLMTypeFromAdpExtType(nullptr, type), E_INVALIDARG);
}

// An interface of that name whose object is not a type is never handed out as one.
TEST_F(QexPLMTypeAdapterTypesTest, ObjectThatIsNotATypeGivesNoType) {
    // These are bare interface objects with no type behind them. The way back must notice this and
    // answer E_FAIL, because treating them as a type would give a pointer to the wrong kind of
    // object.
    auto* foreign = new QexIAdpType;
    auto* foreignExtension = new QexIAdpExtType;
    QexPLMType* type = nullptr;
    EXPECT_EQ(QexPLMType::GetPLMTypeFromAdpType(foreign, type), E_FAIL);
    EXPECT_EQ(type, nullptr);
    EXPECT_EQ(QexPLMType::GetPLMTypeFromAdpExtType(foreignExtension, type), E_FAIL);
    EXPECT_EQ(type, nullptr);
    // The count is still the 1 from new, so the failed conversion kept no reference.
    EXPECT_EQ(Count(foreign), 1u);
    foreign->Release();
    foreignExtension->Release();
}

TEST_F(QexPLMTypeAdapterTypesTest, TypeHandleGivesTheAdapterInterfaceOfItsType) {
    QexPLMType* type = Type("SampleProduct");
    ASSERT_NE(type, nullptr);
    const unsigned long baseline = Count(type);
    // The handle is a temporary that is gone at the end of this statement. The adapter stays
    // usable because it holds its own reference on the type, which its Release gives back.
    QexIAdpType* adapter = QexPLMTypeH(QexPLMTypeId(QexPLMTypeId_ClassifAny, "SampleProduct")).GetIAdpType();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->GetImpl(0), type);
    adapter->Release();
    EXPECT_EQ(Count(type), baseline);
    // This form has no result code, so an empty handle and an unknown type both show as a null
    // pointer that callers must test for.
    EXPECT_EQ(QexPLMTypeH().GetIAdpType(), nullptr);
    EXPECT_EQ(QexPLMTypeH(QexPLMTypeId(QexPLMTypeId_ClassifAny, "NoSuchType")).GetIAdpType(), nullptr);
}

} // namespace
