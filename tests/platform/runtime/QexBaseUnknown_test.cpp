/*
 * Tests the reference-counted base object and the smart pointer that holds it. The object starts
 * with one reference, queries add more, and it destroys itself when the last is released; a
 * counter in the derived test class makes that visible. The smart pointer either takes over an
 * existing reference through Attach or adds its own when built from a pointer. One test also pins
 * the order of the virtual functions, on which callers using the binary interface depend.
 */
#include <gtest/gtest.h>

#include <qex/QexBaseUnknown_var.h>
#include <qex/QexMetaClass.h>

#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

struct Counted : QexBaseUnknown {
    static inline int destroyed = 0;
    ~Counted() override { ++destroyed; }
};

TEST(QexBaseUnknown, NewObjectHoldsOneReferenceAndDiesAtZero) {
    // The counter is static and other tests raise it as well, so each test that reads it starts
    // from zero.
    Counted::destroyed = 0;
    auto* p = new Counted;
    EXPECT_EQ(p->GetRefCount(), 1u);
    EXPECT_EQ(p->AddRef(), 2u);
    EXPECT_EQ(p->Release(), 1u);
    EXPECT_EQ(p->Release(), 0u);
    EXPECT_EQ(Counted::destroyed, 1);
}

TEST(QexBaseUnknown, QueryInterfaceAnswersTheBaseIdentifiersOnly) {
    QexBaseUnknown_var v;
    // Attach takes over the reference from new. Building the pointer from the raw address would
    // add a second one, and the object would never be destroyed.
    v.Attach(new Counted);
    void* out = reinterpret_cast<void*>(1);
    ASSERT_EQ(v->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, v.Get());
    EXPECT_EQ(v->GetRefCount(), 2u);
    // Gives back the reference that the successful query added for out.
    v->Release();
    const GUID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    // Here out still holds the object from the first query, so the null below shows that a refusal
    // clears it.
    EXPECT_EQ(v->QueryInterface(other, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(v->QueryInterface(IID_IUnknown, nullptr), E_INVALIDARG);
}

TEST(QexBaseUnknown, KindTestsWalkTheMetaObject) {
    QexBaseUnknown_var v;
    v.Attach(new Counted);
    // Counted declares no meta object of its own and therefore reports the name of its base.
    EXPECT_STREQ(v->IsA(), "QexBaseUnknown");
    EXPECT_EQ(v->IsAKindOf("QexBaseUnknown"), 1);
    EXPECT_EQ(v->IsAKindOf("Other"), 0);
    EXPECT_EQ(v->IsAKindOf(nullptr), 0);
    EXPECT_EQ(v->GetImpl(0), v.Get());
    EXPECT_EQ(v->IsEqual(v.Get()), 1);
    EXPECT_EQ(QexBaseUnknown::MetaObject(), QexBaseUnknown::MetaObject());
}

TEST(QexBaseUnknown, DefaultOperations) {
    QexBaseUnknown_var v;
    v.Attach(new Counted);
    unsigned int count = 0;
    EXPECT_EQ(v->GetTypeInfoCount(&count), E_NOTIMPL);
    EXPECT_EQ(v->GetTypeInfo(0, 0, nullptr), E_NOTIMPL);
    EXPECT_EQ(v->GetIDsOfNames(IID_IUnknown, nullptr, 0, 0, nullptr), E_NOTIMPL);
    EXPECT_EQ(v->Invoke(0, IID_IUnknown, 0, 0, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(v->IsNull(), 0);
    EXPECT_EQ(v->ChangeComponentState(QexBaseUnknown::Created, QexBaseUnknown::Started, nullptr), S_OK);
    // Lives on the stack, so its count must not be released to zero: the object would then try to
    // delete itself.
    Counted other;
    EXPECT_EQ(v->IsEqual(&other), 0);
    EXPECT_EQ(v->IsEqual(nullptr), 0);
    // By name: the object itself with one reference when it is a kind of the class, else null.
    QexBaseUnknown* named = v->QueryInterface("QexBaseUnknown");
    ASSERT_EQ(named, v.Get());
    EXPECT_EQ(v->GetRefCount(), 2u);
    named->Release();
    EXPECT_EQ(v->QueryInterface("Other"), nullptr);
    EXPECT_EQ(v->GetRefCount(), 1u);
    // A copy is a new object with its own single reference.
    const Counted copy(*static_cast<Counted*>(v.Get()));
    // The count belongs to the object and is not copied along. It would be 1 here in either case
    // if the source had no other holders, as checked just above.
    EXPECT_EQ(copy.GetRefCount(), 1u);
}

// The table slot of a virtual member (the member pointer of a virtual function holds 1 + its byte
// offset in the table on this platform's ABI).
template <class F> std::ptrdiff_t Slot(F member) {
    // Receives the first word of the member pointer; the assertion guards against reading more
    // bytes than the pointer has.
    std::ptrdiff_t raw = 0;
    static_assert(sizeof(F) >= sizeof raw);
    std::memcpy(&raw, &member, sizeof raw);
    // With eight-byte pointers, the second function has the offset 8 and is stored as 9, so (9 -
    // 1) / 8 gives slot 1.
    return (raw - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

TEST(QexBaseUnknown, SixteenOperationsKeepTheirOrder) {
    using B = QexBaseUnknown;
    // Follows the expected order of the table. The casts select one of the two QueryInterface
    // overloads, whose address would otherwise be ambiguous.
    const std::ptrdiff_t slots[] = {
        Slot(static_cast<HRESULT (B::*)(const GUID&, void**)>(&B::QueryInterface)),
        Slot(&B::AddRef),
        Slot(&B::Release),
        Slot(&B::GetTypeInfoCount),
        Slot(&B::GetTypeInfo),
        Slot(&B::GetIDsOfNames),
        Slot(&B::Invoke),
        Slot(static_cast<B* (B::*)(const char*) const>(&B::QueryInterface)),
        // the destructor lies here
        Slot(&B::GetMetaObject),
        Slot(&B::IsA),
        Slot(&B::IsAKindOf),
        Slot(&B::GetImpl),
        Slot(&B::IsNull),
        Slot(&B::IsEqual),
        Slot(&B::ChangeComponentState),
    };
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(slots[i], static_cast<std::ptrdiff_t>(i)) << "operation " << i;
    // The destructor takes the slot (or, on this ABI, the two slots) between positions 7 and 9.
    EXPECT_GT(slots[8], slots[7] + 1);
    // The list leaves out the destructor, so from here on an entry's operation number is its index
    // plus one. Each slot is compared with the one before it, which holds however many slots the
    // destructor takes.
    for (std::size_t i = 9; i < std::size(slots); ++i)
        EXPECT_EQ(slots[i], slots[i - 1] + 1) << "operation " << i + 1;
}

TEST(QexBaseUnknown_var, HoldsOneReferenceThroughCopiesAndMoves) {
    Counted::destroyed = 0;
    auto* p = new Counted;
    {
        QexBaseUnknown_var a(p);
        EXPECT_EQ(p->GetRefCount(), 2u);
        QexBaseUnknown_var b = a;
        EXPECT_EQ(p->GetRefCount(), 3u);
        QexBaseUnknown_var c = std::move(b);
        EXPECT_TRUE(b.IsEmpty());
        // Still three: p's own, a's and the one that moved from b to c without being counted
        // again.
        EXPECT_EQ(p->GetRefCount(), 3u);
        a = nullptr;
        EXPECT_EQ(p->GetRefCount(), 2u);
    }
    // Leaving the block released c's reference, so the one from new is the last.
    EXPECT_EQ(p->Release(), 0u);
    EXPECT_EQ(Counted::destroyed, 1);
}

const GUID IID_QexITestCast = {0x4E5F6A7B, 0x8C9D, 0x4E0F, {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07, 0x18}};

// Offers IID_QexITestCast besides the base identifiers.
struct Offering : Counted {
    using QexBaseUnknown::QueryInterface;
    // Adds the reference before handing out the pointer, as the caller will release it. Other
    // identifiers and a null output go to the base, which also does the refusing.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (out && iid == IID_QexITestCast) {
            AddRef();
            *out = this;
            return S_OK;
        }
        return QexBaseUnknown::QueryInterface(iid, out);
    }
};

// A typed smart pointer as the library declares them.
class QexITestCast_var : public QexBaseUnknown_var {
public:
    // Reports no result, so whoever assigns has to ask IsEmpty to learn whether the interface was
    // offered.
    QexITestCast_var& operator=(IUnknown* p) {
        CastTo(p, IID_QexITestCast);
        return *this;
    }
};

TEST(QexBaseUnknown_var, CastToKeepsTheInterfaceOrStaysEmpty) {
    Counted::destroyed = 0;
    auto* offering = new Offering;
    auto* plain = new Counted;
    {
        QexITestCast_var v;
        v = offering;
        EXPECT_EQ(v.Get(), offering);
        EXPECT_EQ(offering->GetRefCount(), 2u);
        v = plain; // not offered: the previous reference goes, the pointer is empty
        EXPECT_TRUE(v.IsEmpty());
        EXPECT_EQ(offering->GetRefCount(), 1u);
        // The refused query left no extra reference on the object.
        EXPECT_EQ(plain->GetRefCount(), 1u);
        v = offering;
        // Assigning null also drops the held reference, taking the count from 2 back to 1.
        v = static_cast<IUnknown*>(nullptr);
        EXPECT_TRUE(v.IsEmpty());
        EXPECT_EQ(offering->GetRefCount(), 1u);
    }
    offering->Release();
    plain->Release();
    // One destruction each: Offering is counted through the destructor of its base Counted.
    EXPECT_EQ(Counted::destroyed, 2);
}

} // namespace
