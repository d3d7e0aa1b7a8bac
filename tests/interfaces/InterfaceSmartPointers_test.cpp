// The smart pointers of the interfaces: one reference held, and any other object asked for the
// interface, so that an object that does not offer it leaves the pointer empty.
#include <gtest/gtest.h>

#include <havrel/QexIPLMAsyncInterfacesNotImpl.h>
#include <havrel/QexIPLMAsyncProviderInterfacesNotImpl.h>
#include <havrel/QexIPLMAttributeBlockWriterNotImpl.h>
#include <havrel/QexIPLMCollabPrivateServicesNotImpl.h>
#include <havrel/QexIPLMCompletionSuggestionNotImpl.h>
#include <havrel/QexIPLMErrorAssociatedComponentsNotImpl.h>
#include <havrel/QexIPLMErrorStackNotImpl.h>
#include <havrel/QexIPLMGRDOpenPrivateServicesNotImpl.h>
#include <havrel/QexIPLMInternalDataReaderNotImpl.h>
#include <havrel/QexIPLMInternalDataWriterNotImpl.h>
#include <havrel/QexIPLMLoadInSessionPrivateServicesNotImpl.h>
#include <havrel/QexIPLMProviderConnectionNotImpl.h>
#include <havrel/QexIPLMSecurity2NotImpl.h>
#include <havrel/QexIPLMSecurityKdClientModifyNotImpl.h>
#include <havrel/QexIPLMSecurityServicesNotImpl.h>
#include <havrel/QexIPLMStreamTubeEnveloppeNotImpl.h>

namespace {

// Carries the three types one test needs as a single type, because a typed test receives just one
// parameter: the smart pointer, its interface and a class that implements the interface.
template <class V, class I, class N> struct SmartPointer {
    using Var = V;
    using Itf = I;
    using Offering = N;
};
// Derives all three from the interface's name: SMART(QexIPLMSecurity2) uses QexIPLMSecurity2_var,
// QexIPLMSecurity2 and QexIPLMSecurity2NotImpl.
#define SMART(Itf) SmartPointer<Itf##_var, Itf, Itf##NotImpl>
using SmartPointers = testing::Types<
    SMART(QexIPLMAsyncInterfaces), SMART(QexIPLMAsyncProviderInterfaces), SMART(QexIPLMAttributeBlockWriter),
    SMART(QexIPLMCollabPrivateServices), SMART(QexIPLMCompletionSuggestion),
    SMART(QexIPLMErrorAssociatedComponents), SMART(QexIPLMGRDOpenPrivateServices),
    SMART(QexIPLMInternalDataReader), SMART(QexIPLMInternalDataWriter),
    SMART(QexIPLMLoadInSessionPrivateServices), SMART(QexIPLMProviderConnection), SMART(QexIPLMSecurity2),
    SMART(QexIPLMSecurityKdClientModify), SMART(QexIPLMSecurityServices), SMART(QexIPLMStreamTubeEnveloppe)>;
#undef SMART

template <class T> class InterfaceSmartPointer : public testing::Test {};
// Runs both tests below once for each of the fifteen interfaces in the list.
TYPED_TEST_SUITE(InterfaceSmartPointer, SmartPointers);

TYPED_TEST(InterfaceSmartPointer, EmptyForNullAndForObjectsWithoutTheInterface) {
    typename TypeParam::Var var;
    EXPECT_TRUE(var.IsEmpty());
    var = static_cast<IUnknown*>(nullptr);
    EXPECT_TRUE(var.IsEmpty());

    // The error stack is missing from the list of tested interfaces for this reason: with it in
    // the list, this object would offer the interface and the pointer would not stay empty.
    auto* other = new QexIPLMErrorStackNotImpl; // offers only its own interface
    var = static_cast<IUnknown*>(other);
    EXPECT_TRUE(var.IsEmpty());
    // The count is still the one from new, so the failed request left no reference behind.
    EXPECT_EQ(other->GetRefCount(), 1u);

    // A held pointer is let go when an object without the interface is assigned.
    auto* offering = new typename TypeParam::Offering;
    var = static_cast<IUnknown*>(offering);
    ASSERT_FALSE(var.IsEmpty());
    var = static_cast<IUnknown*>(other);
    EXPECT_TRUE(var.IsEmpty());
    // Back to the creator's own reference, which shows that the pointer released what it held
    // although the new assignment yielded nothing.
    EXPECT_EQ(offering->GetRefCount(), 1u);
    offering->Release();
    other->Release();
}

// Follows the count through one object's life: 1 after new, 2 with fromUnknown, 3 with generic and
// 4 with fromGeneric.
TYPED_TEST(InterfaceSmartPointer, HoldsOneReferenceOnAnObjectOfferingTheInterface) {
    auto* object = new typename TypeParam::Offering;
    {
        typename TypeParam::Var fromUnknown(static_cast<IUnknown*>(object));
        ASSERT_EQ(fromUnknown.Get(), static_cast<typename TypeParam::Itf*>(object));
        EXPECT_EQ(object->GetRefCount(), 2u);

        QexBaseUnknown_var generic(object);
        typename TypeParam::Var fromGeneric(generic);
        EXPECT_EQ(fromGeneric.Get(), object);
        EXPECT_EQ(object->GetRefCount(), 4u);

        // Assigning the object it already holds keeps it.
        fromUnknown = static_cast<IUnknown*>(object);
        EXPECT_EQ(fromUnknown.Get(), object);
        EXPECT_EQ(object->GetRefCount(), 4u);

        // Detach empties the pointer without releasing, so the count stays at 4 and the caller
        // owns that reference. The explicit Release brings it to 3, and the end of the block drops
        // the other two holders.
        typename TypeParam::Itf* detached = fromGeneric.Detach();
        EXPECT_TRUE(fromGeneric.IsEmpty());
        EXPECT_EQ(object->GetRefCount(), 4u);
        detached->Release();
    }
    EXPECT_EQ(object->GetRefCount(), 1u);
    object->Release();
}

} // namespace
