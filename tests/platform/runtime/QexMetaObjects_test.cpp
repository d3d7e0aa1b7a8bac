/*
 * Sends several threads at once into the first construction of meta objects and checks that all of
 * them receive the same pointer. The first test goes through a double-checked lookup for a derived
 * interface and its base, where building the derived one asks for the base while the guard is
 * held. The second has the library retrieve an implementation's meta object by name. Latches hold
 * the threads back until all have started, so that their first calls overlap.
 */
#include <gtest/gtest.h>

#include <qex/QexBaseUnknown.h>
#include <qex/QexMetaObjects.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

// Two interfaces, one derived from the other, whose meta objects are built as the library builds
// them: a plain read, then the global guard, a second read, construction and publication.
namespace {

const GUID IID_QexITestRaceBase = {
    0x6A1B2C3D, 0x1111, 0x4222, {0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};
const GUID IID_QexITestRaceDerived = {
    0x6A1B2C3D, 0x1111, 0x4222, {0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x67}};

// Counts the builds of both interfaces together, so the race must end at exactly 2.
std::atomic<int> g_builds{0};

// The GUID parameter gives each interface its own instantiation and so its own static pointer;
// without it the two would share one slot.
template <const GUID& Id> struct InterfaceMeta {
    static inline std::atomic<QexMetaClass*> pointer{nullptr};

    template <typename BaseFn> static QexMetaClass* Get(const char* name, BaseFn base) {
        // The acquire load pairs with the release store below: a thread that sees the pointer also
        // sees the finished object, without taking the guard.
        if (QexMetaClass* m = pointer.load(std::memory_order_acquire))
            return m;
        kbz::internal::om_guard guard;
        // Another thread may have built the object while this one waited, and skipping this read
        // would build it twice. Relaxed order is enough because the store is made under the same
        // guard.
        if (QexMetaClass* m = pointer.load(std::memory_order_relaxed))
            return m;
        // Calling base() here completes the base first. A thread that starts with the derived
        // interface thus makes build 1 for the base and build 2 for the derived one.
        QexMetaClass* m = kbz::internal::fct_InitMetaObjectItf(Id, base(), name, "Havrel");
        kbz::internal::fct_InitMetaObjectItfEpilog(m, "Havrel", Id);
        ++g_builds;
        // Publication comes after the epilog; stored any earlier, the pointer would let a reader
        // on the unguarded path use a half-initialised object.
        pointer.store(m, std::memory_order_release);
        return m;
    }
};

QexMetaClass* BaseMeta() {
    return InterfaceMeta<IID_QexITestRaceBase>::Get("QexITestRaceBase",
                                                    [] { return QexBaseUnknown::MetaObject(); });
}
// Builds the base's meta object under the same, re-entrant guard.
QexMetaClass* DerivedMeta() {
    return InterfaceMeta<IID_QexITestRaceDerived>::Get("QexITestRaceDerived", BaseMeta);
}

TEST(QexMetaObjects, ThreadsRacingForMetaObjectsBuildEachOnce) {
    // Built ahead of the baseline so that its own construction cannot add to the difference of 2
    // expected below.
    QexBaseUnknown::MetaObject();
    const std::size_t before = kbz::internal::MetaObjectBuildCount();
    constexpr int kThreads = 8;
    // Each thread writes only its own index, and the results are read after the joins, so the
    // vectors need no lock.
    std::vector<QexMetaClass*> derived(kThreads), base(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // Half ask for the derived interface first, half for the base.
            if (i % 2) {
                derived[i] = DerivedMeta();
                base[i] = BaseMeta();
            } else {
                base[i] = BaseMeta();
                derived[i] = DerivedMeta();
            }
        });
    for (auto& t : threads)
        t.join();

    EXPECT_EQ(g_builds.load(), 2);
    EXPECT_EQ(kbz::internal::MetaObjectBuildCount(), before + 2);
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(derived[i], derived[0]);
        EXPECT_EQ(base[i], base[0]);
    }
    EXPECT_EQ(derived[0]->GetBase(), base[0]);
    EXPECT_EQ(base[0]->GetBase(), QexBaseUnknown::MetaObject());
    EXPECT_STREQ(derived[0]->ClassName(), "QexITestRaceDerived");
    EXPECT_STREQ(derived[0]->Framework(), "Havrel");
    EXPECT_EQ(derived[0]->ClassId(), IID_QexITestRaceDerived);
    EXPECT_TRUE(derived[0]->IsAKindOf("QexITestRaceBase"));
}

TEST(QexMetaObjects, ImplementationMetaObjectsAreKeptByName) {
    std::vector<QexMetaClass*> seen(4);
    std::latch start(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // All four threads pass the same name and must get one shared object, although no
            // guard or cached pointer is used on this side.
            seen[i] =
                kbz::internal::fct_RetrieveMetaObject("QexTestRacingImpl", TypeOfClass_Implementation,
                                                      QexBaseUnknown::MetaObject(), "Qexnull", "Havrel", 16);
        });
    for (auto& t : threads)
        t.join();
    for (QexMetaClass* m : seen)
        EXPECT_EQ(m, seen[0]);
    EXPECT_EQ(seen[0]->TypeOfClass(), TypeOfClass_Implementation);
    EXPECT_STREQ(seen[0]->LateType(), "Qexnull");
    EXPECT_EQ(seen[0]->InstanceSize(), 16u);
}

} // namespace
