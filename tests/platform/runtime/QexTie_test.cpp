/*
 * Exercises a TIE, an object that offers an interface and forwards its calls to a separate
 * implementation object. The creation function allocates the TIE and has Tie_Construct bind it to
 * the implementation through _state, which the TIE's methods then work from. Tests cover the
 * coupled reference counts, the meta objects, creation through the dictionary, and the BOA route
 * that needs no second object. Both classes count their live instances, and the fixture requires
 * both counts to return to zero after each test.
 */
#include <gtest/gtest.h>

#include <qex/QexFillDictionary.h>
#include <qex/QexMetaObjects.h>
#include <qex/QexTie.h>

#include <new>

// A hand-written interface, implementation and TIE class, shaped as the generated ones are.
namespace {

const GUID IID_QexITestGreeter = {
    0x2F6B7C10, 0x3D4E, 0x4A5B, {0x8C, 0x9D, 0x0E, 0x1F, 0x2A, 0x3B, 0x4C, 0x5D}};

class QexITestGreeter : public QexBaseUnknown {
public:
    // The local static runs its initialiser once even if threads arrive together. The guard spans
    // both construction steps, so the meta object is complete before the guard is released.
    static QexMetaClass* MetaObject() {
        static QexMetaClass* meta = [] {
            kbz::internal::om_guard guard;
            QexMetaClass* m = kbz::internal::fct_InitMetaObjectItf(
                IID_QexITestGreeter, QexBaseUnknown::MetaObject(), "QexITestGreeter", "Havrel");
            kbz::internal::fct_InitMetaObjectItfEpilog(m, "Havrel", IID_QexITestGreeter);
            return m;
        }();
        return meta;
    }
    virtual int Greet() = 0;
};

class QexTestGreeterImpl : public QexBaseUnknown {
public:
    static inline int alive = 0;
    QexTestGreeterImpl() { ++alive; }
    ~QexTestGreeterImpl() override { --alive; }
    static QexMetaClass* MetaObject() {
        static QexMetaClass* meta = kbz::internal::fct_RetrieveMetaObject(
            "QexTestGreeterImpl", TypeOfClass_Implementation, QexBaseUnknown::MetaObject(), "QexNULL",
            "Havrel", sizeof(QexTestGreeterImpl));
        return meta;
    }
    QexMetaClass* GetMetaObject() const override { return MetaObject(); }
    int Greet() const { return 7; }
};

class TIEQexITestGreeterQexTestGreeterImpl : public QexITestGreeter {
public:
    static inline int alive = 0;
    TIEQexITestGreeterQexTestGreeterImpl() { ++alive; }
    ~TIEQexITestGreeterQexTestGreeterImpl() override { --alive; }
    // The interface's and the implementation's meta objects are fetched as arguments, so both
    // exist before the TIE's own, which refers to them.
    static QexMetaClass* MetaObject() {
        static QexMetaClass* meta = kbz::internal::Tie_InitMetaObject(
            IID_QexITestGreeter, "QexITestGreeter", QexITestGreeter::MetaObject(),
            QexTestGreeterImpl::MetaObject(), TypeOfClass_TIE);
        return meta;
    }

    using QexBaseUnknown::QueryInterface;
    // This method and the two counting methods below pass _state along, because a reference on the
    // TIE must also be one on the implementation; the inherited versions know nothing of that
    // object.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        return QexTieQueryInterface(this, _state, iid, out);
    }
    unsigned long AddRef() override { return QexTieAddRef(this, _state); }
    unsigned long Release() override { return QexTieRelease(this, _state); }
    // The state holds the meta object as const while the inherited signature returns it non-const,
    // hence the cast.
    QexMetaClass* GetMetaObject() const override { return const_cast<QexMetaClass*>(_state.tieMeta); }
    QexBaseUnknown* GetImpl(int) const override { return _state.implementation; }
    // The cast is unchecked: the creation function accepts any QexBaseUnknown, so its callers must
    // bind only a QexTestGreeterImpl.
    int Greet() override { return static_cast<QexTestGreeterImpl*>(_state.implementation)->Greet(); }

    QexTieState _state;
};

// Stands in where a function supplying an object is asked for, and supplies none.
QexBaseUnknown* NoObject() {
    return nullptr;
}

// Returns a TIE holding one reference, or null if allocation fails. Binding adds a reference to
// impl, from 1 to 2 for a new one, so the caller still has to release its own.
IUnknown* CreateTIEQexITestGreeterQexTestGreeterImpl(QexBaseUnknown* impl, QexBaseUnknown* second) {
    auto* tie = new (std::nothrow) TIEQexITestGreeterQexTestGreeterImpl;
    if (!tie)
        return nullptr;
    static QexBaseUnknown* slot = nullptr;
    const QexMetaClass* implMeta = QexTestGreeterImpl::MetaObject();
    Tie_Construct(tie, tie->_state, TIEQexITestGreeterQexTestGreeterImpl::MetaObject(), impl,
                  implMeta->ClassName(), implMeta->TypeOfClass(), &slot, &NoObject, second);
    return tie;
}

// Steps down from IUnknown through the interface without any check, so it is valid only for
// pointers that came from the creation function above.
TIEQexITestGreeterQexTestGreeterImpl* AsTie(IUnknown* p) {
    return static_cast<TIEQexITestGreeterQexTestGreeterImpl*>(static_cast<QexITestGreeter*>(p));
}

class QexTieTest : public testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(QexTestGreeterImpl::alive, 0);
        EXPECT_EQ(TIEQexITestGreeterQexTestGreeterImpl::alive, 0);
    }
};

TEST_F(QexTieTest, EveryReferenceOnTheTieIsOneOnTheImplementation) {
    auto* impl = new QexTestGreeterImpl;
    auto* tie = AsTie(CreateTIEQexITestGreeterQexTestGreeterImpl(impl, nullptr));
    ASSERT_NE(tie, nullptr);
    EXPECT_EQ(tie->GetRefCount(), 1u);
    EXPECT_EQ(impl->GetRefCount(), 2u);

    // The TIE goes from 1 to 2 and the implementation from 2 to 3; the value returned is the
    // implementation's.
    EXPECT_EQ(tie->AddRef(), 3u); // the shared count
    void* out = nullptr;
    ASSERT_EQ(tie->QueryInterface(IID_QexITestGreeter, &out), S_OK);
    // The pointer must be the interface's address, since a caller will cast the void pointer
    // straight to that interface.
    EXPECT_EQ(out, static_cast<void*>(static_cast<QexITestGreeter*>(tie)));
    EXPECT_EQ(tie->GetRefCount(), 3u);
    EXPECT_EQ(impl->GetRefCount(), 4u);

    // Any other identifier is the implementation's answer.
    void* unknown = nullptr;
    ASSERT_EQ(tie->QueryInterface(IID_IUnknown, &unknown), S_OK);
    EXPECT_EQ(unknown, static_cast<void*>(impl));
    // The query raised the implementation from 4 to 5 without touching the TIE's count, so the
    // reference is given back on impl.
    EXPECT_EQ(impl->Release(), 4u);
    const GUID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(tie->QueryInterface(other, &unknown), E_NOINTERFACE);
    // The variable still held impl from the query before, so null here shows that a failed query
    // clears its output.
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(tie->QueryInterface(IID_QexITestGreeter, nullptr), E_INVALIDARG);

    // The TIE holds 3 references and the implementation 4. Three releases bring them to 0 and 1,
    // leaving just the test's own reference on impl.
    EXPECT_EQ(tie->Release(), 3u);
    EXPECT_EQ(tie->Release(), 2u);
    EXPECT_EQ(TIEQexITestGreeterQexTestGreeterImpl::alive, 1);
    EXPECT_EQ(tie->Release(), 1u); // the TIE's last reference: it frees itself
    EXPECT_EQ(TIEQexITestGreeterQexTestGreeterImpl::alive, 0);
    EXPECT_EQ(QexTestGreeterImpl::alive, 1);
    EXPECT_EQ(impl->Release(), 0u);
}

TEST_F(QexTieTest, TieForwardsAndNamesItsClass) {
    auto* impl = new QexTestGreeterImpl;
    auto* tie = AsTie(CreateTIEQexITestGreeterQexTestGreeterImpl(impl, nullptr));
    EXPECT_EQ(tie->Greet(), 7);
    EXPECT_EQ(tie->GetImpl(0), impl);
    // The full name is never passed to Tie_InitMetaObject; it is "TIE" followed by the interface's
    // name and the implementation's.
    EXPECT_STREQ(tie->IsA(), "TIEQexITestGreeterQexTestGreeterImpl");
    EXPECT_EQ(tie->IsAKindOf("QexITestGreeter"), 1);
    const QexMetaClass* meta = tie->GetMetaObject();
    EXPECT_EQ(meta->TypeOfClass(), TypeOfClass_TIE);
    EXPECT_EQ(meta->GetInterfaceMeta(), QexITestGreeter::MetaObject());
    EXPECT_EQ(meta->GetImplementationMeta(), QexTestGreeterImpl::MetaObject());
    EXPECT_STREQ(tie->_state.implementationName, "QexTestGreeterImpl");
    EXPECT_EQ(tie->_state.implementationKind, TypeOfClass_Implementation);
    tie->Release();
    impl->Release();
}

TEST_F(QexTieTest, DictionaryCreatesTheBoundTie) {
    // Ties the creation function to this pair of implementation and interface, which is what
    // CreateBound looks up below.
    ASSERT_TRUE(QexFillDictionary::Register(QexTestGreeterImpl::MetaObject(), QexITestGreeter::MetaObject(),
                                            &CreateTIEQexITestGreeterQexTestGreeterImpl, nullptr, 1));
    auto* impl = new QexTestGreeterImpl;
    IUnknown* bound = QexFillDictionary::CreateBound(impl, IID_QexITestGreeter);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(AsTie(bound)->Greet(), 7);
    // Only the registered pair yields a TIE. The implementation does answer IID_IUnknown itself,
    // but the dictionary has no entry for it.
    EXPECT_EQ(QexFillDictionary::CreateBound(impl, IID_IUnknown), nullptr);
    EXPECT_EQ(QexFillDictionary::CreateBound(nullptr, IID_QexITestGreeter), nullptr);
    bound->Release();
    impl->Release();
}

TEST_F(QexTieTest, BoaHandsOutTheImplementationItself) {
    auto* impl = new QexTestGreeterImpl;
    // The result is the implementation with one more reference. QexTestGreeterImpl does not derive
    // from QexITestGreeter, so this pointer must not go through AsTie.
    IUnknown* boa =
        ToCreateBOA(impl, nullptr, QexTestGreeterImpl::MetaObject(), IID_QexITestGreeter, &NoObject);
    EXPECT_EQ(boa, static_cast<IUnknown*>(impl));
    EXPECT_EQ(impl->GetRefCount(), 2u);
    boa->Release();
    // With no implementation given and a function that supplies none, there is nothing to hand
    // out.
    EXPECT_EQ(ToCreateBOA(nullptr, nullptr, nullptr, IID_QexITestGreeter, &NoObject), nullptr);
    impl->Release();
}

} // namespace
