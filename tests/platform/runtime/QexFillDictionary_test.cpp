/*
 * Checks the process-wide dictionary that maps interface identifiers to meta objects, and pairs of
 * implementation and interface to creators, together with the modules that fill it. A QexOMModule
 * holds a table of registration functions; the first look-up, or LoadAll, walks the table and its
 * functions register their entries. Because entries outlast a case, the cases take identifiers of
 * their own, and dictionary counts are compared with a value read beforehand.
 */
#include <gtest/gtest.h>

#include <qex/QexFillDictionary.h>
#include <qex/QexMetaObjects.h>
#include <qex/QexOMModule.h>
#include <qex/QexTraceCapture.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Only the first field varies: MakeId(1) starts with 0x7D3E0001 and MakeId(20) with 0x7D3E0014.
constexpr GUID MakeId(std::uint32_t n) {
    return {0x7D3E0000u + n, 0x1A2B, 0x4C3D, {0x9E, 0x8F, 0, 0, 0, 0, 0, 1}};
}

QexMetaClass* NewInterfaceMeta(std::uint32_t n, const char* name) {
    return kbz::internal::fct_InitMetaObjectItf(MakeId(n), QexBaseUnknown::MetaObject(), name, "Havrel");
}

// The two creators are told apart by address and are not called here, so a null result is enough.
IUnknown* CreatorA(QexBaseUnknown*, QexBaseUnknown*) {
    return nullptr;
}
IUnknown* CreatorB(QexBaseUnknown*, QexBaseUnknown*) {
    return nullptr;
}

TEST(QexFillDictionary, InterfaceRegistrationsAndRefusals) {
    QexMetaClass* meta = NewInterfaceMeta(1, "QexITestRegistered");
    // Same identifier as meta but another object, which makes its registration a conflict.
    QexMetaClass* other = NewInterfaceMeta(1, "QexITestIntruder");
    const std::size_t before = QexFillDictionary::InterfaceCount();

    EXPECT_TRUE(QexFillDictionary::Register(MakeId(1), meta));
    EXPECT_TRUE(QexFillDictionary::Register(MakeId(1), meta)); // same pair: no second entry
    EXPECT_EQ(QexFillDictionary::InterfaceCount(), before + 1);
    EXPECT_EQ(QexFillDictionary::FindInterface(MakeId(1)), meta);

    QexTraceCapture capture;
    EXPECT_FALSE(QexFillDictionary::Register(MakeId(1), other));
    EXPECT_FALSE(QexFillDictionary::Register(MakeId(2), nullptr));
    EXPECT_EQ(QexFillDictionary::FindInterface(MakeId(1)), meta);
    EXPECT_EQ(QexFillDictionary::FindInterface(MakeId(2)), nullptr);
    const auto traces = capture.XmlTraces();
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0].topic, "Dictionary");
    EXPECT_EQ(traces[0].level, "Error");
    EXPECT_EQ(traces[0].component, "QexFillDictionary");
    EXPECT_EQ(traces[0].text,
              "QexFillDictionary::Register: the interface " + QexGuidToText(MakeId(1)) +
                  " is registered for \"QexITestRegistered\"; refused for \"QexITestIntruder\"");
    EXPECT_EQ(traces[1].text, "QexFillDictionary::Register: no meta object for the interface " +
                                  QexGuidToText(MakeId(2)) + "; refused");
}

TEST(QexFillDictionary, BindingsAreFoundByImplementationNameAndIdentifier) {
    QexMetaClass* itf = NewInterfaceMeta(3, "QexITestBound");
    QexMetaClass* impl = kbz::internal::fct_RetrieveMetaObject(
        "QexTestBoundImpl", TypeOfClass_Implementation, QexBaseUnknown::MetaObject(), "QexNULL", "Havrel", 8);
    const std::size_t before = QexFillDictionary::BindingCount();
    EXPECT_TRUE(QexFillDictionary::Register(impl, itf, &CreatorA, nullptr, 1));
    // The repeat leaves out the flags, yet it is accepted, adds no entry and leaves the stored 1
    // untouched.
    EXPECT_TRUE(QexFillDictionary::Register(impl, itf, &CreatorA));
    {
        QexTraceCapture capture;
        // A different creator for a pair already bound is a conflict, unlike the repeat above.
        EXPECT_FALSE(QexFillDictionary::Register(impl, itf, &CreatorB));
        EXPECT_FALSE(QexFillDictionary::Register(nullptr, itf, &CreatorB));
        EXPECT_EQ(capture.XmlTraces().size(), 2u);
    }
    EXPECT_EQ(QexFillDictionary::BindingCount(), before + 1);

    const QexDictionaryBinding* b = QexFillDictionary::FindBinding("QexTestBoundImpl", MakeId(3));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->implementation, impl);
    EXPECT_EQ(b->interface, itf);
    EXPECT_EQ(b->creator, &CreatorA);
    EXPECT_EQ(b->flags, 1);
    // Both halves of the key must match, and a null name finds nothing.
    EXPECT_EQ(QexFillDictionary::FindBinding("QexTestBoundImpl", MakeId(4)), nullptr);
    EXPECT_EQ(QexFillDictionary::FindBinding("Other", MakeId(3)), nullptr);
    EXPECT_EQ(QexFillDictionary::FindBinding(nullptr, MakeId(3)), nullptr);
}

// A module over a table with null entries at both ends and one in the middle.
int g_calls[2];
QexOMModule* TableModule();
QexOMModule* RegisterFirst() {
    ++g_calls[0];
    // Static, so a second call would register the same meta object again instead of a conflicting
    // one.
    static QexMetaClass* meta = NewInterfaceMeta(10, "QexITestTableFirst");
    QexFillDictionary::Register(MakeId(10), meta);
    return TableModule();
}
// Makes a look-up inside the walk, on the walking thread; if that look-up waited for the walk to
// end, it would hang.
QexOMModule* RegisterSecond() {
    ++g_calls[1];
    // A look-up made by a registration function sees what is registered so far.
    EXPECT_NE(QexFillDictionary::FindInterface(MakeId(10)), nullptr);
    static QexMetaClass* meta = NewInterfaceMeta(11, "QexITestTableSecond");
    QexFillDictionary::Register(MakeId(11), meta);
    return TableModule();
}
const QexOMRegistrationFunction kTable[] = {nullptr, &RegisterFirst, nullptr, &RegisterSecond, nullptr};
QexOMModule* TableModule() {
    // The range is given by the first and last entries of the table, both null. The module is
    // never deleted, so its pointer stays valid for the whole process.
    static QexOMModule* module = new QexOMModule(QexOMModuleInfo{&kTable[0], &kTable[4]});
    return module;
}

TEST(QexOMModule, FirstLookUpWalksTheTableOnceSkippingNullEntries) {
    QexOMModule* module = TableModule();
    // Building the module calls none of its functions; that waits for a look-up.
    EXPECT_EQ(module->CalledCount(), 0u);
    EXPECT_EQ(g_calls[0] + g_calls[1], 0);

    // Looks for the later entry, so the walk has to go past the null in the middle.
    EXPECT_NE(QexFillDictionary::FindInterface(MakeId(11)), nullptr);
    EXPECT_EQ(module->CalledCount(), 2u);
    EXPECT_EQ(g_calls[0], 1);
    EXPECT_EQ(g_calls[1], 1);

    // Nothing is left to call, so a further load returns 0 and the counters stay at one each.
    EXPECT_EQ(QexOMModule::LoadAll(), 0u);
    EXPECT_NE(QexFillDictionary::FindInterface(MakeId(10)), nullptr);
    EXPECT_EQ(g_calls[0] + g_calls[1], 2);

    // Arrival order: the table's order.
    const auto entries = QexFillDictionary::Registrations();
    const auto first = std::find_if(entries.begin(), entries.end(), [](const QexFillDictionary::Entry& e) {
        return std::string(e.meta->ClassName()) == "QexITestTableFirst";
    });
    ASSERT_NE(first, entries.end());
    ASSERT_NE(first + 1, entries.end());
    EXPECT_STREQ((first + 1)->meta->ClassName(), "QexITestTableSecond");
    EXPECT_FALSE(first->isBinding);
}

// The walk of this module waits, inside its registration function, until another thread is looking
// the dictionary up; that look-up must wait for the walk and find what it registers.
std::mutex g_mutex;
std::condition_variable g_changed;
bool g_walkStarted = false;
bool g_otherLooking = false;
int g_blockingCalls = 0;
QexOMModule* BlockingModule();
QexOMModule* BlockingRegistration() {
    std::unique_lock lock(g_mutex);
    ++g_blockingCalls;
    g_walkStarted = true;
    g_changed.notify_all();
    // Waiting releases g_mutex, which lets the looker set its flag. After 10 seconds the walk goes
    // on anyway, so a missing looker cannot hang it.
    g_changed.wait_for(lock, std::chrono::seconds(10), [] { return g_otherLooking; });
    static QexMetaClass* meta = NewInterfaceMeta(20, "QexITestBlocking");
    QexFillDictionary::Register(MakeId(20), meta);
    return BlockingModule();
}
const QexOMRegistrationFunction kBlockingTable[] = {nullptr, &BlockingRegistration, nullptr};
QexOMModule* BlockingModule() {
    static QexOMModule* module = new QexOMModule(QexOMModuleInfo{&kBlockingTable[0], &kBlockingTable[2]});
    return module;
}

TEST(QexOMModule, ConcurrentLookUpsWaitForTheWalk) {
    // Creates the module before the thread starts, so that the walker has a table to walk.
    BlockingModule();
    std::thread walker([] { QexOMModule::LoadAll(); });
    {
        std::unique_lock lock(g_mutex);
        // The looker may start only once the walk is under way, otherwise it could do the walk
        // itself.
        ASSERT_TRUE(g_changed.wait_for(lock, std::chrono::seconds(10), [] { return g_walkStarted; }));
    }
    const QexMetaClass* found = nullptr;
    std::thread looker([&found] {
        {
            std::lock_guard lock(g_mutex);
            // Set before the look-up: the walk is held until this flag is true, and the look-up
            // cannot return before the walk ends.
            g_otherLooking = true;
            g_changed.notify_all();
        }
        found = QexFillDictionary::FindInterface(MakeId(20));
    });
    walker.join();
    looker.join();
    // Read after both joins, so the looker's write to found is complete.
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->ClassName(), "QexITestBlocking");
    EXPECT_EQ(g_blockingCalls, 1);
    EXPECT_EQ(BlockingModule()->CalledCount(), 1u);
}

} // namespace
