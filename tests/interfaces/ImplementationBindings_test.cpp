// The library's five implementation bindings: their dictionary entries, the implementation meta
// objects, and the objects their creators make.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>

#include <havrel/QexAsyncPLMTasksFactoryCB.h>
#include <havrel/QexIPLMError.h>
#include <havrel/QexIPLMErrorAssociatedComponents.h>
#include <havrel/QexIPLMSystemAttrRead.h>
#include <havrel/QexIPLMSystemAttrWrite.h>
#include <havrel/QexPLMDataSetQueryError.h>
#include <havrel/QexPLMMaturityInfo.h>
#include <qex/QexBaseUnknown_var.h>
#include <qex/QexFillDictionary.h>
#include <qex/QexIAsyncTaskCompletionCallBackBase.h>
#include <qex/QexPLMID.h>

extern "C" {
// C linkage keeps these names unmangled and leaves the parameter types out of the symbol, so a
// declaration that disagreed with its definition would still link. Keep them in step by hand. The
// first argument is the implementation to bind; the second is null throughout these tests.
IUnknown* CreateTIEQexIAsyncTaskCompletionCallBackBaseQexAsyncPLMTasksFactoryCB(QexBaseUnknown*,
                                                                                QexBaseUnknown*);
// The one creator here that makes no object of its own: it answers with the implementation itself,
// one reference richer. The TIE creators allocate a separate object that holds a reference on the
// implementation.
IUnknown* CreateBOAQexIPLMErrorQexPLMDataSetQueryError(QexBaseUnknown*, QexBaseUnknown*);
IUnknown* CreateTIEQexIPLMErrorAssociatedComponentsQexPLMDataSetQueryError(QexBaseUnknown*, QexBaseUnknown*);
IUnknown* CreateTIEQexIPLMSystemAttrReadQexPLMMaturityInfo(QexBaseUnknown*, QexBaseUnknown*);
IUnknown* CreateTIEQexIPLMSystemAttrWriteQexPLMMaturityInfo(QexBaseUnknown*, QexBaseUnknown*);
}

namespace {
// Set to make the next allocation that reports failure by a null answer fail, as an exhausted heap does.
std::atomic<bool> failNextNothrowAllocation{false};
} // namespace

// Replaces the program-wide nothrow form of new, which lets a test make a creator's allocation
// fail without exhausting memory. The plain form is left as it is.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The exchange reads and clears the flag in one step, so setting it once fails exactly one
    // allocation. A caller can then read the flag to learn whether the failure was used up.
    if (failNextNothrowAllocation.exchange(false))
        return nullptr;
    // The plain form reports failure by throwing, and an exception leaving this noexcept function
    // would end the program. Catching it turns the failure into the null that nothrow callers test
    // for.
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

// One expected dictionary entry. The implementation's own facts are repeated in each row that
// binds it, and iid refers to the identifier object instead of copying it.
struct Binding {
    const char* implementation;
    // Compared with case, and the spelling differs by class: Qexnull, QexNull and QexNULL are
    // three different expected values.
    const char* lateType;
    std::size_t instanceSize;
    const char* implementationBase;
    const char* interface;
    const GUID& iid;
    QexBindingCreator creator;
};

// Five rows for three classes, because QexPLMDataSetQueryError and QexPLMMaturityInfo each bind
// two interfaces. An entry is therefore looked up by class name and interface identifier together.
const Binding Bindings[] = {
    {"QexAsyncPLMTasksFactoryCB", "Qexnull", sizeof(QexAsyncPLMTasksFactoryCB),
     "QexIAsyncTaskCompletionCallBackBase", "QexIAsyncTaskCompletionCallBackBase",
     IID_QexIAsyncTaskCompletionCallBackBase,
     &CreateTIEQexIAsyncTaskCompletionCallBackBaseQexAsyncPLMTasksFactoryCB},
    {"QexPLMDataSetQueryError", "QexNull", sizeof(QexPLMDataSetQueryError), "QexIPLMError", "QexIPLMError",
     IID_QexIPLMError, &CreateBOAQexIPLMErrorQexPLMDataSetQueryError},
    {"QexPLMDataSetQueryError", "QexNull", sizeof(QexPLMDataSetQueryError), "QexIPLMError",
     "QexIPLMErrorAssociatedComponents", IID_QexIPLMErrorAssociatedComponents,
     &CreateTIEQexIPLMErrorAssociatedComponentsQexPLMDataSetQueryError},
    {"QexPLMMaturityInfo", "QexNULL", sizeof(QexPLMMaturityInfo), "QexBaseUnknown", "QexIPLMSystemAttrRead",
     IID_QexIPLMSystemAttrRead, &CreateTIEQexIPLMSystemAttrReadQexPLMMaturityInfo},
    {"QexPLMMaturityInfo", "QexNULL", sizeof(QexPLMMaturityInfo), "QexBaseUnknown", "QexIPLMSystemAttrWrite",
     IID_QexIPLMSystemAttrWrite, &CreateTIEQexIPLMSystemAttrWriteQexPLMMaturityInfo},
};

TEST(ImplementationBindings, DictionaryHoldsEachBindingWithItsCreator) {
    for (const Binding& b : Bindings) {
        SCOPED_TRACE(std::string(b.implementation) + " " + b.interface);
        const QexDictionaryBinding* found = QexFillDictionary::FindBinding(b.implementation, b.iid);
        // The lines below read through the pointer, so a missing entry has to end the test here.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->creator, b.creator);
        EXPECT_EQ(found->query, nullptr);
        EXPECT_EQ(found->flags, 1);
        EXPECT_STREQ(found->interface->ClassName(), b.interface);
        const QexMetaClass* impl = found->implementation;
        EXPECT_STREQ(impl->ClassName(), b.implementation);
        EXPECT_EQ(impl->TypeOfClass(), TypeOfClass_Implementation);
        EXPECT_STREQ(impl->Framework(), "Havrel");
        // This is the base of the implementation's meta object, not of the interface. Both
        // QexPLMDataSetQueryError rows expect QexIPLMError, even the one that binds
        // QexIPLMErrorAssociatedComponents.
        EXPECT_STREQ(impl->GetBase()->ClassName(), b.implementationBase);
        EXPECT_STREQ(impl->LateType(), b.lateType);
        // The expected size is sizeof as this test compiles the class, so the check also shows
        // that the test and the registration agree on the class layout.
        EXPECT_EQ(impl->InstanceSize(), b.instanceSize);
    }
}

// Gives stamps that differ in their first byte alone, the rest being zeroed, so two stamps are
// told apart by the number passed in.
QexPLMCEStamp Stamp(std::uint8_t first) {
    QexPLMCEStamp::Bytes bytes{};
    bytes[0] = first;
    return QexPLMCEStamp(bytes);
}

TEST(ImplementationBindings, TieObjectsForwardToTheMaturityInfoAndShareItsCount) {
    auto* info = new QexPLMMaturityInfo(QexPLMID(), "IN_WORK", {}, nullptr);
    QexBaseUnknown_var read, write;
    // One TIE comes through the dictionary and the other straight from its creator, so both routes
    // are covered. Attach takes over the reference the creator returns without adding another,
    // which the count below depends on.
    read.Attach(
        static_cast<QexBaseUnknown*>(QexFillDictionary::CreateBound(info, IID_QexIPLMSystemAttrRead)));
    write.Attach(
        static_cast<QexBaseUnknown*>(CreateTIEQexIPLMSystemAttrWriteQexPLMMaturityInfo(info, nullptr)));
    ASSERT_FALSE(read.IsEmpty());
    ASSERT_FALSE(write.IsEmpty());
    // One reference from new and one held by each of the two TIEs: 1 + 2 = 3.
    EXPECT_EQ(info->GetRefCount(), 3u);
    EXPECT_EQ(read->GetImpl(0), info);
    EXPECT_STREQ(read->IsA(), "TIEQexIPLMSystemAttrReadQexPLMMaturityInfo");
    EXPECT_EQ(read->GetMetaObject()->TypeOfClass(), TypeOfClass_TIE);
    EXPECT_EQ(read->GetMetaObject()->GetImplementationMeta(), QexPLMMaturityInfo::MetaObject());

    auto* reader = static_cast<QexIPLMSystemAttrRead*>(read.Get());
    auto* writer = static_cast<QexIPLMSystemAttrWrite*>(write.Get());
    // The 9 marks a value no setter uses, so the comparison after the failed read shows that the
    // output argument was left alone.
    QexPLMCEStamp out = Stamp(9);
    EXPECT_EQ(reader->GetCEStamp(out), E_FAIL); // no stamp read or set yet
    EXPECT_EQ(out, Stamp(9));
    EXPECT_EQ(writer->SetCEStamp(Stamp(1)), S_OK);
    EXPECT_EQ(writer->SetCEStamp(QexPLMCEStamp()), E_FAIL); // invalid: the stamp stays
    // Reads through one TIE what was written through the other: both forward to the same info.
    // Getting 1 back also shows that the refused stamp did not replace it.
    EXPECT_EQ(reader->GetCEStamp(out), S_OK);
    EXPECT_EQ(out, Stamp(1));

    // The TIE answers for its interface and passes other questions on to the info.
    void* again = nullptr;
    ASSERT_EQ(read->QueryInterface(IID_QexIPLMSystemAttrRead, &again), S_OK);
    EXPECT_EQ(again, static_cast<IUnknown*>(reader));
    static_cast<IUnknown*>(again)->Release();
    // The dictionary does bind the write interface to this class, yet asking the read TIE for it
    // fails: QueryInterface does not create a further TIE from the dictionary.
    EXPECT_EQ(read->QueryInterface(IID_QexIPLMSystemAttrWrite, &again), E_NOINTERFACE);

    read.Reset();
    write.Reset();
    // Each TIE gave its reference back when it went, 3 - 2 = 1, which leaves the one from new for
    // the Release below.
    EXPECT_EQ(info->GetRefCount(), 1u);
    info->Release();
}

TEST(ImplementationBindings, DataSetQueryErrorIsItsOwnErrorAndForwardsItsComponents) {
    auto* error = new QexPLMDataSetQueryError(QexPLMSeverity_Fatal, "E1", "Catalog");
    IUnknown* asError = CreateBOAQexIPLMErrorQexPLMDataSetQueryError(error, nullptr);
    // The same address shows that no wrapper was made. The count of 2 that follows is the caller's
    // extra reference, which asError->Release() returns.
    EXPECT_EQ(asError, static_cast<IUnknown*>(error));
    EXPECT_EQ(error->GetRefCount(), 2u);
    asError->Release();

    QexBaseUnknown_var components;
    components.Attach(static_cast<QexBaseUnknown*>(
        QexFillDictionary::CreateBound(error, IID_QexIPLMErrorAssociatedComponents)));
    ASSERT_FALSE(components.IsEmpty());
    auto* associated = static_cast<QexIPLMErrorAssociatedComponents*>(components.Get());
    EXPECT_EQ(associated->HasAssociatedComponents(), 0);
    // Added on the error itself after the TIE was made. The TIE's answer moves from 0 to 1, so it
    // asks the error at each call and keeps no copy.
    error->AddAssociatedComponent(QexPLMID());
    EXPECT_EQ(associated->HasAssociatedComponents(), 1);
    QexListValQexPLMID ids;
    EXPECT_EQ(associated->GetAssociatedComponents(ids), S_OK);
    EXPECT_EQ(ids.Size(), 1);
    components.Reset();
    error->Release();
}

TEST(ImplementationBindings, TasksFactoryCallbackAnswersThroughItsTie) {
    auto* callback = new QexAsyncPLMTasksFactoryCB;
    QexBaseUnknown_var tie;
    tie.Attach(static_cast<QexBaseUnknown*>(
        QexFillDictionary::CreateBound(callback, IID_QexIAsyncTaskCompletionCallBackBase)));
    ASSERT_FALSE(tie.IsEmpty());
    auto* itf = static_cast<QexIAsyncTaskCompletionCallBackBase*>(tie.Get());
    // Both notifications are given a null argument and must still answer S_OK.
    EXPECT_EQ(itf->OnTaskCompleted(nullptr), S_OK);
    EXPECT_EQ(itf->OnTaskProgressed(nullptr), S_OK);
    EXPECT_STREQ(callback->IsA(), "QexAsyncPLMTasksFactoryCB");
    tie.Reset();
    callback->Release();
}

TEST(ImplementationBindings, TieCreatorGivesNullAndTouchesNothingWhenItsObjectCannotBeAllocated) {
    auto* info = new QexPLMMaturityInfo(QexPLMID(), "IN_WORK", {}, nullptr);
    auto* callback = new QexAsyncPLMTasksFactoryCB;
    auto* error = new QexPLMDataSetQueryError(QexPLMSeverity_Fatal, "E1", "Catalog");
    // Holds the four TIE creators. The creator for QexIPLMError is left out because it returns the
    // implementation and so has no object to allocate.
    const struct {
        QexBindingCreator creator;
        QexBaseUnknown* implementation;
    } ties[] = {
        {&CreateTIEQexIAsyncTaskCompletionCallBackBaseQexAsyncPLMTasksFactoryCB, callback},
        {&CreateTIEQexIPLMErrorAssociatedComponentsQexPLMDataSetQueryError, error},
        {&CreateTIEQexIPLMSystemAttrReadQexPLMMaturityInfo, info},
        {&CreateTIEQexIPLMSystemAttrWriteQexPLMMaturityInfo, info},
    };
    for (const auto& t : ties) {
        SCOPED_TRACE(t.implementation->IsA());
        // A first creation builds the meta objects, so that the failing allocation is the object's own.
        IUnknown* made = t.creator(t.implementation, nullptr);
        ASSERT_NE(made, nullptr);
        // Drops the TIE and its reference, so the implementation is back at 1 before the failing
        // attempt.
        made->Release();
        failNextNothrowAllocation = true;
        EXPECT_EQ(t.creator(t.implementation, nullptr), nullptr);
        // A cleared flag proves that the creator reached the nothrow allocation. Were it still
        // set, the null would have come from elsewhere and a later allocation would fail instead.
        EXPECT_FALSE(failNextNothrowAllocation);
        // Still 1: a creator that cannot allocate must not have taken a reference, since no TIE
        // would exist to give it back.
        EXPECT_EQ(t.implementation->GetRefCount(), 1u);
    }
    info->Release();
    callback->Release();
    error->Release();
}

TEST(ImplementationBindings, CreatorsRefuseMissingOrForeignImplementations) {
    // A valid object of a class that none of the bindings name, so a creator has to check what it
    // is given and not only test for null.
    auto* foreign = new QexBaseUnknown;
    for (const Binding& b : Bindings) {
        SCOPED_TRACE(b.interface);
        EXPECT_EQ(b.creator(nullptr, nullptr), nullptr);
        EXPECT_EQ(b.creator(foreign, nullptr), nullptr);
    }
    // Five refusals later the count is unchanged, so none of the creators kept a reference on the
    // object it turned down.
    EXPECT_EQ(foreign->GetRefCount(), 1u);
    foreign->Release();
}

} // namespace
