// Meta objects of the interfaces: built once, on first use, from whichever thread comes first, over
// the meta object of their base. Each case runs in a process of its own, so no registration has run
// before it unless the case asks for one.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <havrel/QexIPLMCompImportRecordWrite.h>
#include <havrel/QexIPLMCompRecordWrite.h>
#include <havrel/QexIPLMFilterVolumeCuboid.h>
#include <havrel/QexIPLMFilterVolumeSphere.h>
#include <havrel/QexIPLMImportRecordWriteSet.h>
#include <havrel/QexIPLMImportTransaction.h>
#include <havrel/QexIPLMNonLinearVersioningRead.h>
#include <havrel/QexIPLMRecordWriteSet.h>
#include <havrel/QexIPLMTransaction.h>
#include <havrel/QexPLMMetaObjectBuilder.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexFillDictionary.h>
#include <qex/QexMetaObjects.h>
#include <qex/QexOMModule.h>

namespace {

// What the libraries built while loading. A case that counts builds needs nothing built since; when the
// whole binary runs in one process, earlier cases have built meta objects already and the case skips.
const std::size_t kBuiltAtLoad = kbz::internal::MetaObjectBuildCount();

// The build count is global, so equality with the count at load means that no meta object has been
// built since.
bool NothingBuiltSinceLoad() {
    return kbz::internal::MetaObjectBuildCount() == kBuiltAtLoad;
}

// Asking for the class name is enough to build the meta object. The count rises by one on the
// first call and stays there for later calls to ClassName and MetaObject.
TEST(QexPLMMetaObjectBuilder, ClassNameBuildsTheMetaObjectOnceAndNamesTheClass) {
    if (!NothingBuiltSinceLoad())
        GTEST_SKIP() << "meta objects were built earlier in this process";
    // The base is built before the count is taken. Otherwise its own build could be counted
    // together with that of the interface.
    QexBaseUnknown::MetaObject();
    const std::size_t before = kbz::internal::MetaObjectBuildCount();
    const char* name = QexIPLMNonLinearVersioningRead::ClassName();
    EXPECT_STREQ(name, "QexIPLMNonLinearVersioningRead");
    EXPECT_EQ(kbz::internal::MetaObjectBuildCount(), before + 1);
    // This compares addresses, not text: later calls must return the very same string.
    EXPECT_EQ(QexIPLMNonLinearVersioningRead::ClassName(), name);
    const QexMetaClass* meta = QexIPLMNonLinearVersioningRead::MetaObject();
    EXPECT_EQ(kbz::internal::MetaObjectBuildCount(), before + 1);
    EXPECT_EQ(meta->ClassName(), name);
    EXPECT_STREQ(meta->Framework(), "Havrel");
    EXPECT_EQ(meta->GetBase(), QexBaseUnknown::MetaObject());
    EXPECT_EQ(meta->ClassId(), IID_QexIPLMNonLinearVersioningRead);
}

// Eight threads ask for the same four meta objects at once. Whatever the interleaving, four builds
// may be counted and all threads must receive the same pointers.
TEST(QexPLMMetaObjectBuilder, ThreadsRacingForMetaObjectsBuildEachOnce) {
    using Getter = QexMetaClass* (*)();
    // A derived interface with its base, and two unrelated ones, asked in different orders.
    const std::vector<Getter> getters = {
        &QexIPLMImportTransaction::MetaObject, &QexIPLMTransaction::MetaObject,
        &QexIPLMFilterVolumeCuboid::MetaObject, &QexIPLMFilterVolumeSphere::MetaObject};
    if (!NothingBuiltSinceLoad())
        GTEST_SKIP() << "meta objects were built earlier in this process";
    // The common base is built beforehand, so that only the four interfaces add to the count.
    QexBaseUnknown::MetaObject();
    const std::size_t before = kbz::internal::MetaObjectBuildCount();
    constexpr int Threads = 8;
    std::vector<std::vector<QexMetaClass*>> seen(Threads);
    // The latch holds each thread until all eight have arrived, which makes the first calls
    // overlap as much as possible.
    std::latch start(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            // Each thread writes only to its own inner vector, and the outer one was sized before
            // the threads started, so the results need no lock.
            seen[t].resize(getters.size());
            for (std::size_t k = 0; k < getters.size(); ++k) {
                // Even threads go forwards and odd ones backwards: with four getters, an odd
                // thread visits 3, 2, 1, 0. The derived interface is thus asked for before its
                // base in some threads and after it in others.
                const std::size_t i = t % 2 ? getters.size() - 1 - k : k;
                seen[t][i] = getters[i]();
            }
        });
    for (std::thread& t : threads)
        t.join();
    // The results are read only after all threads have been joined.
    EXPECT_EQ(kbz::internal::MetaObjectBuildCount(), before + getters.size());
    for (std::size_t i = 0; i < getters.size(); ++i) {
        ASSERT_NE(seen[0][i], nullptr);
        for (int t = 1; t < Threads; ++t)
            EXPECT_EQ(seen[t][i], seen[0][i]) << "getter " << i << ", thread " << t;
    }
    // The base reached through the derived interface must be the one its own getter returns, not a
    // second copy.
    EXPECT_EQ(seen[0][0]->GetBase(), seen[0][1]);
}

// Stands for a base or implementation whose meta object cannot be obtained.
QexMetaClass* NoMetaObject() {
    return nullptr;
}

// Builds one kind of meta object, its base (or implementation) taken from the getter.
using Build = QexMetaClass* (*)(std::atomic<QexMetaClass*>& slot, QexPLMMetaObjectBuilder::MetaGetter getter);
// The identifier is used by the probe types of this test alone, so it must not match that of a
// real interface.
constexpr GUID ProbeId = {0x5B0E7C21, 0x93A4, 0x4F6D, {0x8E, 0x11, 0x2C, 0x4D, 0x6A, 0x70, 0x19, 0xB3}};

// Takes each kind of builder through three calls on one slot. With a null getter the call returns
// null, leaves the slot empty and reports one failed check. With a working getter it builds and
// stores the result. With the null getter again it returns the stored object, and the number of
// failed checks stays at one.
TEST(QexPLMMetaObjectBuilder, NullMetaObjectIsReportedAndNeverKept) {
    // For the TIE the base is fixed and the getter supplies the implementation, so the null
    // reaches the builder through a different argument than in the other two kinds.
    const struct {
        const char* kind;
        Build build;
    } builders[] = {
        {"interface",
         [](std::atomic<QexMetaClass*>& slot, QexPLMMetaObjectBuilder::MetaGetter base) {
             return QexPLMMetaObjectBuilder::Interface(slot, ProbeId, base, "QexIPLMProbe");
         }},
        {"implementation",
         [](std::atomic<QexMetaClass*>& slot, QexPLMMetaObjectBuilder::MetaGetter base) {
             return QexPLMMetaObjectBuilder::Implementation(slot, "QexPLMProbe", base, "QexNull", 8);
         }},
        {"TIE",
         [](std::atomic<QexMetaClass*>& slot, QexPLMMetaObjectBuilder::MetaGetter implementation) {
             return QexPLMMetaObjectBuilder::Tie(slot, ProbeId, "QexIPLMProbe", &QexBaseUnknown::MetaObject,
                                                 implementation);
         }},
    };
    for (const auto& b : builders) {
        SCOPED_TRACE(b.kind);
        // A new capture and an empty slot for each kind keep the count of failed checks from
        // carrying over.
        QexCheckCapture checks;
        std::atomic<QexMetaClass*> slot{nullptr};
        EXPECT_EQ(b.build(slot, &NoMetaObject), nullptr);
        // Had the failure been stored, the slot could not be told from a finished one and later
        // calls could not recover.
        EXPECT_EQ(slot.load(), nullptr);
        EXPECT_EQ(checks.Failed().size(), 1u);
        // A later call that can build does, and keeps the result.
        QexMetaClass* built = b.build(slot, &QexBaseUnknown::MetaObject);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(slot.load(), built);
        // The filled slot decides here, so the getter that returns null does no harm.
        EXPECT_EQ(b.build(slot, &NoMetaObject), built);
        EXPECT_EQ(checks.Failed().size(), 1u);
    }
    // Without a meta object the class name is the literal one.
    EXPECT_STREQ(QexPLMMetaObjectBuilder::NameOf(nullptr, "QexIPLMProbe"), "QexIPLMProbe");
}

// One derived interface with the getters of both meta objects, and which of the two is asked for
// first.
struct Derivation {
    const char* derived;
    QexMetaClass* (*derivedMeta)();
    QexMetaClass* (*baseMeta)();
    bool derivedFirst;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter; without
// it the raw bytes would be printed.
void PrintTo(const Derivation& d, std::ostream* os) {
    *os << d.derived << (d.derivedFirst ? " first" : " second");
}

class DerivedMetaObjects : public testing::TestWithParam<Derivation> {};

// Building the derived meta object has to obtain its base as well, so both orders must end with
// the same pair of objects.
TEST_P(DerivedMetaObjects, BaseIsTheBaseInterfaceMetaObjectWhicheverIsAskedFirst) {
    const Derivation& d = GetParam();
    // Null here means that the base goes first, and the derived meta object is then fetched after
    // it.
    const QexMetaClass* derived = d.derivedFirst ? d.derivedMeta() : nullptr;
    const QexMetaClass* base = d.baseMeta();
    if (!derived)
        derived = d.derivedMeta();
    EXPECT_STREQ(derived->ClassName(), d.derived);
    EXPECT_EQ(derived->GetBase(), base);
    // The chain has two steps: derived interface to base interface, then base interface to
    // QexBaseUnknown.
    EXPECT_EQ(base->GetBase(), QexBaseUnknown::MetaObject());
    // The registrations find them built and keep them.
    EXPECT_EQ(QexFillDictionary::FindInterface(derived->ClassId()), derived);
    // The dictionary must return the same pointers, since a second meta object for one identifier
    // would break comparisons by address.
    EXPECT_EQ(QexFillDictionary::FindInterface(base->ClassId()), base);
}

// Each pair appears twice, once for each order. The order only matters while neither object is
// built, which is why the cases need separate processes.
INSTANTIATE_TEST_SUITE_P(
    ThreeDerivedInterfaces, DerivedMetaObjects,
    testing::Values(Derivation{"QexIPLMImportTransaction", &QexIPLMImportTransaction::MetaObject,
                               &QexIPLMTransaction::MetaObject, true},
                    Derivation{"QexIPLMImportTransaction", &QexIPLMImportTransaction::MetaObject,
                               &QexIPLMTransaction::MetaObject, false},
                    Derivation{"QexIPLMImportRecordWriteSet", &QexIPLMImportRecordWriteSet::MetaObject,
                               &QexIPLMRecordWriteSet::MetaObject, true},
                    Derivation{"QexIPLMImportRecordWriteSet", &QexIPLMImportRecordWriteSet::MetaObject,
                               &QexIPLMRecordWriteSet::MetaObject, false},
                    Derivation{"QexIPLMCompImportRecordWrite", &QexIPLMCompImportRecordWrite::MetaObject,
                               &QexIPLMCompRecordWrite::MetaObject, true},
                    Derivation{"QexIPLMCompImportRecordWrite", &QexIPLMCompImportRecordWrite::MetaObject,
                               &QexIPLMCompRecordWrite::MetaObject, false}),
    [](const testing::TestParamInfo<Derivation>& info) {
        // Test names must be unique within the suite and made of letters, digits and underscores.
        // The suffix tells the two orders apart, as in QexIPLMImportTransactionAskedFirst.
        return std::string(info.param.derived) + (info.param.derivedFirst ? "AskedFirst" : "AskedSecond");
    });

} // namespace
