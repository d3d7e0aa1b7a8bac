/*
 * Checks reference counting, interface queries and kind tests on the base object, then the smart
 * pointers built over it. A small derived class counts destructions in a static member, which
 * outlives the objects. Tests that read this counter set it to zero first, since it is shared by
 * the whole process.
 */
#include <gtest/gtest.h>

#include <qex/QexBaseUnknown_var.h>
#include <qex/QexMetaClass.h>

namespace {

struct Counted : QexBaseUnknown {
    static inline int destroyed = 0;
    ~Counted() override { ++destroyed; }
};

TEST(QexBaseUnknown, NewObjectHoldsOneReferenceAndDiesAtZero) {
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
    // Attach takes over the creation reference without adding one, so the successful query below
    // brings the count to 2, and that extra reference has to be released by hand.
    v.Attach(new Counted);
    void* out = reinterpret_cast<void*>(1);
    ASSERT_EQ(v->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, v.Get());
    EXPECT_EQ(v->GetRefCount(), 2u);
    v->Release();
    const GUID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(v->QueryInterface(other, &out), E_NOINTERFACE);
    // The variable still held the object from the first query, so null here shows that a refused
    // query clears it.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(v->QueryInterface(IID_IUnknown, nullptr), E_INVALIDARG);
}

TEST(QexBaseUnknown, KindTestsWalkTheMetaObject) {
    QexBaseUnknown_var v;
    v.Attach(new Counted);
    // The derived struct declares no meta object of its own, so it answers with its base's name.
    EXPECT_STREQ(v->IsA(), "QexBaseUnknown");
    EXPECT_EQ(v->IsAKindOf("QexBaseUnknown"), 1);
    EXPECT_EQ(v->IsAKindOf("Other"), 0);
    EXPECT_EQ(v->IsAKindOf(nullptr), 0);
    EXPECT_EQ(v->GetImpl(0), v.Get());
    EXPECT_EQ(v->IsEqual(v.Get()), 1);
    EXPECT_EQ(QexBaseUnknown::MetaObject(), QexBaseUnknown::MetaObject());
}

TEST(QexBaseUnknown_var, HoldsOneReferenceThroughCopiesAndMoves) {
    Counted::destroyed = 0;
    auto* p = new Counted;
    {
        // Unlike Attach, construction from a raw pointer adds a reference: one from creation plus
        // this one makes 2.
        QexBaseUnknown_var a(p);
        EXPECT_EQ(p->GetRefCount(), 2u);
        QexBaseUnknown_var b = a;
        EXPECT_EQ(p->GetRefCount(), 3u);
        // A move hands the reference over, so the count stays at 3 and the source is left empty.
        QexBaseUnknown_var c = std::move(b);
        EXPECT_TRUE(b.IsEmpty());
        EXPECT_EQ(p->GetRefCount(), 3u);
        a = nullptr;
        EXPECT_EQ(p->GetRefCount(), 2u);
    }
    // Leaving the scope dropped the last smart pointer's reference; only the creation reference
    // remains.
    EXPECT_EQ(p->Release(), 0u);
    EXPECT_EQ(Counted::destroyed, 1);
}

const GUID IID_QexITestCast = {0x4E5F6A7B, 0x8C9D, 0x4E0F, {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07, 0x18}};

// Offers IID_QexITestCast besides the base identifiers.
struct Offering : Counted {
    using QexBaseUnknown::QueryInterface;
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (out && iid == IID_QexITestCast) {
            // The reference is added before the pointer goes out, because the receiver owns what a
            // successful query returns.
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
        EXPECT_EQ(plain->GetRefCount(), 1u);
        v = offering;
        v = static_cast<IUnknown*>(nullptr);
        EXPECT_TRUE(v.IsEmpty());
        EXPECT_EQ(offering->GetRefCount(), 1u);
    }
    // The smart pointer never took over the creation references, so both objects need this release
    // to be destroyed.
    offering->Release();
    plain->Release();
    EXPECT_EQ(Counted::destroyed, 2);
}

} // namespace
