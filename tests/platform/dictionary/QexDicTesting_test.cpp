/*
 * Tests the hooks that other tests rely on: call counts, injected faults, the two ways of handing
 * out element objects, and the figures for live objects and held references. These hooks are
 * static and so act on the whole process, not on one manager or element. The cases therefore reset
 * counts or take a reference figure first and compare against it afterwards. The last two cases
 * use several threads, first for counting and references, then for installs that run during
 * lookups.
 */
#include <qex/QexDicTesting.h>

#include <thread>
#include <vector>

#include <qex/HQMIDicSimple.h>
#include <qex/QexDicBuilder.h>

#include "DictionaryFixture.h"

namespace {

using HooksTest = DictionaryTest;

TEST_F(HooksTest, CallsAreCountedPerElementAndOperation) {
    // The checks below expect exact figures, so calls made before this point must not be included.
    QexDicTesting::ResetCounts();
    HQMIDicGenericClass_var c = Class("SampleProduct");
    HQMIDicGenericClass_var again = Class("SampleProduct");
    QexUnicodeString alias;
    c->GetAlias(alias);
    // Class goes through the manager, so fetching SampleProduct twice counts two calls under the
    // manager's own name and none under the element.
    EXPECT_EQ(QexDicTesting::CallCount("HQMIDicMgr", "GetGenericClass"), 2u);
    EXPECT_EQ(QexDicTesting::CallCount("SampleProduct", "GetAlias"), 1u);
    EXPECT_EQ(QexDicTesting::CallCount("SamplePort", "GetAlias"), 0u);
    // Without an element name the count is the sum over the elements: one call on SampleProduct
    // and none on SamplePort give 1.
    EXPECT_EQ(QexDicTesting::CallCount("GetAlias"), 1u);
    EXPECT_EQ(QexDicTesting::CallCount("SampleProduct", "NoSuchOperation"), 0u);
    QexDicTesting::ResetCounts();
    EXPECT_EQ(QexDicTesting::CallCount("HQMIDicMgr", "GetGenericClass"), 0u);
}

TEST_F(HooksTest, InjectedCodesAnswerTheGivenTimesThenTheDictionary) {
    ASSERT_TRUE(QexDicTesting::InjectFault("SampleProduct", "GetAlias", E_UNEXPECTED, 2));
    // Without a number of times the fault does not wear out, so the loop below meets it in each
    // round until ClearFaults. The fault above is given 2 and is used up by the first two GetAlias
    // calls.
    ASSERT_TRUE(QexDicTesting::InjectFault("HQMIDicMgr", "GetPackage", E_OUTOFMEMORY));
    EXPECT_FALSE(QexDicTesting::InjectFault("SampleProduct", "NoSuchOperation", E_FAIL));
    HQMIDicGenericClass_var c = Class("SampleProduct");
    QexUnicodeString alias("untouched");
    EXPECT_EQ(c->GetAlias(alias), E_UNEXPECTED);
    EXPECT_EQ(c->GetAlias(alias), E_UNEXPECTED);
    EXPECT_EQ(alias.str(), "untouched");
    EXPECT_EQ(c->GetAlias(alias), S_OK);
    EXPECT_EQ(alias.str(), "Sample product");
    for (int i = 0; i < 3; ++i) {
        HQMIDicPackage_var pkg;
        EXPECT_EQ(mgr->GetPackage("PLMSample", pkg.Out()), E_OUTOFMEMORY);
        EXPECT_TRUE(pkg.IsEmpty());
    }
    QexDicTesting::ClearFaults();
    HQMIDicPackage_var pkg;
    EXPECT_EQ(mgr->GetPackage("PLMSample", pkg.Out()), S_OK);
    ASSERT_TRUE(QexDicTesting::InjectFault("SampleProduct", "QueryInterface", E_NOINTERFACE, 1));
    // The marker is not null, so the check below proves that the failing call itself clears the
    // pointer.
    void* found = reinterpret_cast<void*>(1);
    EXPECT_EQ(c->QueryInterface(IID_HQMIDicClass, &found), E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);
}

TEST_F(HooksTest, FaultsOfTheFileAreArmedAtLoad) {
    // Replaces the dictionary of the fixture, which is why the lookup that follows finds a class
    // of small.json.
    Install("small.json");
    HQMIDicGenericClass_var c = Class("TinyChild");
    QexUnicodeString alias;
    EXPECT_EQ(c->GetAlias(alias), E_FAIL) << "the file's fault, once";
    EXPECT_EQ(c->GetAlias(alias), S_FALSE) << "then nothing read";
}

TEST_F(HooksTest, DefaultModeHandsOutOneObjectPerElement) {
    HQMIDicGenericClass_var a = Class("SampleProduct");
    HQMIDicGenericClass_var b = Class("SampleProduct");
    EXPECT_EQ(a.Get(), b.Get());
    // In this mode the object handed out is the implementation itself. The next case shows the two
    // apart.
    EXPECT_EQ(a->GetImpl(), a.Get());
}

TEST_F(HooksTest, FreshWrapperModeGivesNewObjectsOverOneImplementation) {
    QexDicTesting::SetFreshWrappers(true);
    // Taken before the inner block, whose end releases a and b, so that the final check can expect
    // the very same figure.
    const long live = QexDicTesting::LiveElements();
    {
        HQMIDicGenericClass_var a = Class("SampleProduct");
        HQMIDicGenericClass_var b = Class("SampleProduct");
        EXPECT_NE(a.Get(), b.Get());
        EXPECT_EQ(a->GetImpl(), b->GetImpl());
        void* asClass = nullptr;
        ASSERT_EQ(a->QueryInterface(IID_HQMIDicClass, &asClass), S_OK);
        // The pointer was returned as void*, so it is first turned back into the base type and
        // then cast down. Going straight from void* to HQMIDicClass would skip the address
        // adjustment a base class may need.
        auto* cls = static_cast<HQMIDicClass*>(static_cast<QexBaseUnknown*>(asClass));
        EXPECT_NE(static_cast<QexBaseUnknown*>(cls), static_cast<QexBaseUnknown*>(a.Get()));
        EXPECT_EQ(cls->GetImpl(), a->GetImpl());
        // The three are a, b and the object from QueryInterface, each a wrapper of its own over
        // the same implementation.
        EXPECT_EQ(QexDicTesting::LiveElements(), live + 3);
        QexUnicodeString name;
        EXPECT_EQ(cls->GetName(name), S_OK) << "a wrapper answers as the element";
        EXPECT_EQ(name.str(), "SampleProduct");
        // cls is a raw pointer, so no holder gives back its reference. Without this call the live
        // figure would stay one too high after the block.
        cls->Release();
    }
    EXPECT_EQ(QexDicTesting::LiveElements(), live) << "every wrapper was released";
}

TEST_F(HooksTest, ListsAndOutPointersCarryOneReferenceEach) {
    HQMIDicGenericClass_var c = Class("SampleProduct");
    // Read after c has been fetched, so the reference held by c is part of the base figure and
    // cancels out below.
    const long held = QexDicTesting::HeldReferences();
    HQMIDicList attributes;
    ASSERT_EQ(c->ListElementsOfType(HQMDicSIMPLE, attributes, 1), S_OK);
    // Each list entry owns one reference, and HQMIDicReleaseList must give them back before the
    // next figure is read, otherwise held + 1 would not match.
    EXPECT_EQ(QexDicTesting::HeldReferences(), held + attributes.Size());
    HQMIDicReleaseList(attributes);
    HQMIDicSimple* simple = nullptr;
    ASSERT_EQ(c->GetSimpleAttribute("V_count", &simple), S_OK);
    EXPECT_EQ(QexDicTesting::HeldReferences(), held + 1);
    simple->Release();
    EXPECT_EQ(QexDicTesting::HeldReferences(), held);
}

TEST_F(HooksTest, ThreadsCountAndReferenceConcurrently) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    QexDicTesting::ResetCounts();
    std::vector<std::thread> threads;
    // Each thread works with holders of its own and shares only the manager, the elements behind
    // it and the counters. With 4 threads of 2000 rounds, both counts must come to exactly 8000.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this] {
            for (int i = 0; i < kRounds; ++i) {
                HQMIDicGenericClass_var c;
                mgr->GetGenericClass("SampleProduct", c.Out());
                HQMIDicGenericClass_var parent;
                c->GetParent(parent.Out());
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(QexDicTesting::CallCount("HQMIDicMgr", "GetGenericClass"), unsigned(kThreads * kRounds));
    EXPECT_EQ(QexDicTesting::CallCount("SampleProduct", "GetParent"), unsigned(kThreads * kRounds));
}

TEST(DictionaryLoadingTest, ConcurrentInstallsAndLookUpsAreSafe) {
    QexDicBuilder b;
    b.Package("P").Class("C");
    ASSERT_TRUE(QexDicTesting::Install(b));
    // Two threads keep installing the same description while two others look up C. Since C is in
    // each dictionary installed, a reader must find it whichever one it gets, even if a new one is
    // installed between fetching the manager and using it. The joins at the end also keep b alive
    // for as long as the installing threads refer to it.
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&b] {
            for (int i = 0; i < 50; ++i)
                EXPECT_TRUE(QexDicTesting::Install(b));
        });
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 500; ++i) {
                HQMIDicMgr_var mgr;
                // A failing ASSERT leaves only this lambda, so it ends the loop of one thread
                // while the others go on.
                ASSERT_EQ(GetHQMIDicMgr(mgr.Out()), S_OK);
                HQMIDicGenericClass_var c;
                EXPECT_EQ(mgr->GetGenericClass("C", c.Out()), S_OK);
            }
        });
    for (std::thread& t : threads)
        t.join();
}

} // namespace
