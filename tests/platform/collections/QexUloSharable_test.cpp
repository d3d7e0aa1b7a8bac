/*
 * Tests the base class for reference-counted objects and the smart pointer that goes with it. An
 * object starts with one reference, owned by whoever created it, and is destroyed when the last
 * one is released. The smart pointer adds a reference when built from a raw pointer, while Attach
 * takes over an existing one and Detach gives it back to the caller. Collections of such pointers
 * compare the objects themselves, so a class can define its own equality through Cmp and Hash.
 */
#include <gtest/gtest.h>

#include <qex/QexUloSR.h>
#include <qex/QexUloSet.h>
#include <qex/QexUloSharable.h>
#include <qex/QexUloSharableAudit.h>

namespace {

struct Item : QexUloSharable {
    // Shared by the tests and raised for derived objects too, so a test that reads it must set it
    // to 0 first.
    static inline int destroyed = 0;
    ~Item() override { ++destroyed; }
};
struct Derived : Item {};

TEST(QexUloSharable, CountsReferencesAndDiesAtTheLastRelease) {
    const auto baseline = QexUloSharableLiveCount();
    Item::destroyed = 0;
    auto* p = new Item;
    EXPECT_EQ(QexUloSharableLiveCount(), baseline + 1);
    EXPECT_FALSE(p->IsShared());
    EXPECT_EQ(p->AddRef(), 2u);
    EXPECT_TRUE(p->IsShared());
    Item copy(*p); // a copy is a new object with a reference of its own
    EXPECT_EQ(copy.GetRefCount(), 1u);
    EXPECT_EQ(p->Release(), 1u);
    EXPECT_EQ(p->Release(), 0u);
    // The copy lives on the stack until the test ends, so its destructor has not run yet and only
    // the heap object is counted.
    EXPECT_EQ(Item::destroyed, 1);
    EXPECT_EQ(QexUloSharableLiveCount(), baseline + 1); // the copy
}

TEST(QexUloSharable, AnswersItsOwnIdentifierAndIUnknownOnly) {
    QexUloSR<Item> p;
    p.Attach(new Item);
    void* out = nullptr;
    ASSERT_EQ(p->QueryInterface(IID_QexUloSharable, &out), S_OK);
    EXPECT_EQ(out, static_cast<IUnknown*>(p.Get()));
    EXPECT_EQ(p->GetRefCount(), 2u);
    // A successful query adds a reference that belongs to the caller, and it has to be released
    // here.
    p->Release();
    ASSERT_EQ(p->QueryInterface(IID_IUnknown, &out), S_OK);
    p->Release();
    const GUID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(p->QueryInterface(other, &out), E_NOINTERFACE);
    // out still held the pointer from the query before, so null shows that a refusal clears it.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(p->QueryInterface(IID_QexUloSharable, nullptr), E_INVALIDARG);
    EXPECT_EQ(p->GetRefCount(), 1u);
}

TEST(QexUloSharable, HashAndCmpAreIdentity) {
    Item a, b;
    EXPECT_EQ(a.Cmp(&a), 0);
    EXPECT_NE(a.Cmp(&b), 0);
    EXPECT_EQ(a.Cmp(&b), -b.Cmp(&a));
    // A null argument sorts before an object.
    EXPECT_EQ(a.Cmp(nullptr), 1);
    EXPECT_EQ(a.Hash(), a.Hash());
}

TEST(QexUloSR, HoldsExactlyOneReference) {
    Item::destroyed = 0;
    auto* raw = new Derived;
    {
        QexUloSR<Derived> a(raw); // adds: raw keeps its own
        EXPECT_EQ(raw->GetRefCount(), 2u);
        QexUloSR<Item> b = a; // converting copy
        EXPECT_EQ(raw->GetRefCount(), 3u);
        QexUloSR<Item> c = std::move(b);
        EXPECT_TRUE(b.IsNull());
        const QexUloSR<Item>& same = c;
        c = same; // self-assignment keeps the reference
        c = c.Get();
        EXPECT_EQ(raw->GetRefCount(), 3u);
        raw->AddRef();
        c.Attach(raw); // takes over the reference just added, releases the one it held
        EXPECT_EQ(raw->GetRefCount(), 3u);
        Item* given = c.Detach();
        EXPECT_FALSE(c);
        // Detach does not release, so the reference c held must be released by hand. The count
        // goes from 3 to 2 here, and to 1 once a is cleared.
        given->Release();
        a = nullptr;
        EXPECT_EQ(raw->GetRefCount(), 1u);
    }
    EXPECT_EQ(raw->Release(), 0u);
    EXPECT_EQ(Item::destroyed, 1);
}

// A sharable value whose contents decide its identity in collections.
struct Named : QexUloSharable {
    explicit Named(int id) : id(id) {}
    // Reads other without checking it, so it must be given a Named that is not null.
    int Cmp(const QexUloSharable* other) const override {
        const int o = static_cast<const Named*>(other)->id;
        return (id > o) - (id < o);
    }
    // Objects that Cmp holds equal must have equal hashes, or the set would not recognise the
    // second Named(1).
    unsigned Hash() const override { return static_cast<unsigned>(id); }
    int id;
};

TEST(QexUloSR, CollectionsOfSharedReferencesMatchByTheObjects) {
    QexUloSR<Named> one, oneAgain, two;
    one.Attach(new Named(1));
    oneAgain.Attach(new Named(1));
    two.Attach(new Named(2));
    QexUloSet<QexUloSR<Named>> set;
    EXPECT_EQ(set.Insert(one), S_OK);
    EXPECT_EQ(set.Insert(oneAgain), S_FALSE);
    EXPECT_EQ(set.Insert(two), S_OK);
    EXPECT_EQ(set.Insert(QexUloSR<Named>()), S_OK);
    // Objects 1 and 2 and the null reference, which counts as an element too.
    EXPECT_EQ(set.Size(), 3);
    EXPECT_EQ(one->GetRefCount(), 2u); // the set's copy counts
    EXPECT_EQ(oneAgain->GetRefCount(), 1u);
}

} // namespace
