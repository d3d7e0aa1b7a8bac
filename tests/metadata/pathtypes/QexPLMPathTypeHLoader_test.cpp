// The path-type loader: handle-map keys per kind of path type, the process-wide scan and its key,
// local path types and semantic sub-relationships.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "PathTypeFixture.h"

#include <havrel/QexPLMPathTypeHLoader.h>
#include <qex/QexCheckCapture.h>

namespace {

// The scan is kept for the process while the dictionary changes from test to test: every test takes
// keys of its own.
QexUnicodeString NewKey() {
    // The counter is shared by all tests of the process and raised before use, so the first key is
    // "PLM1|key1" and no later call gets it again. Being atomic, it also holds for calls from
    // several threads.
    static std::atomic<int> n{0};
    return QexUnicodeString("PLM1|key" + std::to_string(++n));
}

// A sorted set makes the comparison independent of the order in which the map yields its entries.
std::set<std::string> Keys(const QexPLMPathTypeHMap& map) {
    std::set<std::string> keys;
    for (const auto& [key, handle] : map)
        keys.insert(key.str());
    return keys;
}

// Reads of the fixture package's elements.
unsigned Scans() {
    // The count runs from the last ResetCounts, so a test that expects an exact number resets
    // first.
    return QexDicTesting::CallCount("PathPkg", "ListElements");
}

class QexPLMPathTypeHLoaderTest : public PathTypeFixture {
protected:
    // As a member it exists before SetUp and until after TearDown, so failed checks raised at any
    // point of a test land here.
    QexCheckCapture _checks; // the path type without texts reports itself invalid
};

TEST_F(QexPLMPathTypeHLoaderTest, GlobalKeysOfOwnerAndOfAllTypes) {
    QexPLMPathTypeHMap map;
    ASSERT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, Type("PathA"), 0, NewKey(), map), S_OK);
    // The longer keys join type, role and semantics: a path type with "SemanticRelation", "R1" and
    // "S1" is found under "SemanticRelationR1S1". PTDerived is reachable by its own type, as
    // "DerivedTypeR2S2", and by its father's type with its own role and semantics, as
    // "SemanticRelationR2S2".
    EXPECT_EQ(Keys(map), (std::set<std::string>{"", "DerivedType", "DerivedTypeR2S2", "FreeType",
                                                "FreeTypeR3S3", "PTBase", "PTDerived", "SemanticRelation",
                                                "SemanticRelationR1S1", "SemanticRelationR2S2"}));
    // Several keys lead to one path type.
    EXPECT_EQ(map.Find(QexUnicodeString("PTDerived"))->GetImpl(),
              map.Find(QexUnicodeString("SemanticRelationR2S2"))->GetImpl());
    // The first path type under a key stays: "SemanticRelation" is the core path type, not PTBase.
    EXPECT_EQ(map.Find(QexUnicodeString("SemanticRelation"))->GetId(), QexUloKeyString("SemanticRelation"));

    // Found through "AllTypes" only: no key of its own name.
    QexPLMPathTypeHMap other;
    // Without an owner type only the path types open to all types are left, even with inheritance
    // asked for.
    ASSERT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, nullptr, 1, NewKey(), other), S_OK);
    EXPECT_EQ(Keys(other), (std::set<std::string>{"", "FreeType", "FreeTypeR3S3", "SemanticRelation"}));
}

TEST_F(QexPLMPathTypeHLoaderTest, InheritedOwnerTypesAndSuppressedMapping) {
    const QexUnicodeString key = NewKey();
    QexPLMPathTypeHMap plain, inherited;
    // The same key serves both calls, although only the second asks for inherited owners: the flag
    // is applied to the result, not fixed by the first scan.
    ASSERT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, Type("PathC"), 0, key, plain), S_OK);
    EXPECT_FALSE(plain.Contains(QexUnicodeString("PTBase")));
    ASSERT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, Type("PathC"), 1, key, inherited), S_OK);
    EXPECT_TRUE(inherited.Contains(QexUnicodeString("PTBase")));
    EXPECT_TRUE(inherited.Contains(QexUnicodeString("PTDerived")));

    // Suppression takes away the key built from the father's type, while the key from the path
    // type's own type stays.
    QexZazidirLevelTesting::SetPathTypeMappingSuppressed(true);
    QexPLMPathTypeHMap suppressed;
    ASSERT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, Type("PathB"), 0, key, suppressed), S_OK);
    EXPECT_TRUE(suppressed.Contains(QexUnicodeString("DerivedType")));
    EXPECT_FALSE(suppressed.Contains(QexUnicodeString("SemanticRelationR2S2")));
}

TEST_F(QexPLMPathTypeHLoaderTest, ScanKeptPerKey) {
    // Both types are fetched before the reset, so reads caused by loading them do not count as
    // scans.
    Type("PathA");
    Type("PathB");
    QexDicTesting::ResetCounts();
    const QexUnicodeString key = NewKey();
    QexPLMPathTypeHMap map;
    ASSERT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, Type("PathA"), 1, key, map), S_OK);
    // Another owner type under the same key adds no scan, since one scan covers the package for
    // all owners. Only the new key below raises the count to 2.
    ASSERT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, Type("PathB"), 1, key, map), S_OK);
    EXPECT_EQ(Scans(), 1u);
    ASSERT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, Type("PathB"), 1, NewKey(), map), S_OK);
    EXPECT_EQ(Scans(), 2u);
    QexCheckCapture checks;
    // A null manager is refused even though this key has already been scanned.
    EXPECT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(nullptr, nullptr, 1, key, map), E_UNEXPECTED);
}

TEST_F(QexPLMPathTypeHLoaderTest, FailedScanIsMadeAgain) {
    Type("PathA");
    QexDicTesting::ResetCounts();
    const QexUnicodeString key = NewKey();
    // The fault strikes one call only, which lets the second request with the same key succeed.
    ASSERT_TRUE(QexDicTesting::InjectFault("PathPkg", "ListElements", E_OUTOFMEMORY, 1));
    QexPLMPathTypeHMap map;
    EXPECT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, Type("PathA"), 1, key, map), E_OUTOFMEMORY);
    // A failed scan must leave no partial entries with the caller.
    EXPECT_TRUE(map.IsEmpty());
    // The key was not kept: the same key scans again, and this time completely.
    ASSERT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, Type("PathA"), 1, key, map), S_OK);
    // The failed read counts too: one for the fault and one for the repeat.
    EXPECT_EQ(Scans(), 2u);
    EXPECT_TRUE(map.Contains(QexUnicodeString("PTBase")));
}

// A served path type is asked of the dictionary at each call; its handle is built again only for
// another dictionary object or another mapping switch.
TEST_F(QexPLMPathTypeHLoaderTest, ServedPathTypesFollowTheDictionaryAndTheMappingSwitch) {
    const QexUnicodeString key = NewKey();
    const QexUnicodeString semantic("SemanticRelationR2S2"), own("PTDerived");
    QexPLMPathTypeHMap first, again, suppressed, restored;
    Type("PathB");
    QexDicTesting::ResetCounts();
    ASSERT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, Type("PathB"), 0, key, first), S_OK);
    // The number is recorded rather than written out, so the test compares the first call with the
    // second and does not depend on how many path types the fixture has.
    const unsigned asked = QexDicTesting::CallCount("HQMIDicMgr", "GetPathType");
    EXPECT_GT(asked, 0u);
    QexDicTesting::ResetCounts();
    ASSERT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, Type("PathB"), 0, key, again), S_OK);
    EXPECT_EQ(Keys(again), Keys(first));
    EXPECT_TRUE(again.Contains(semantic));
    // An equal implementation pointer shows that the handle was reused, although the dictionary
    // was asked as often as before.
    EXPECT_EQ(again.Find(own)->GetImpl(), first.Find(own)->GetImpl());
    EXPECT_EQ(QexDicTesting::CallCount("HQMIDicMgr", "GetPathType"), asked);

    QexZazidirLevelTesting::SetPathTypeMappingSuppressed(true);
    ASSERT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, Type("PathB"), 0, key, suppressed), S_OK);
    EXPECT_FALSE(suppressed.Contains(semantic));
    // The handle is new even under a key that the switch does not affect, because what a path type
    // offers depends on the switch as well.
    EXPECT_NE(suppressed.Find(own)->GetImpl(), first.Find(own)->GetImpl());
    QexZazidirLevelTesting::SetPathTypeMappingSuppressed(false);
    ASSERT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, Type("PathB"), 0, key, restored), S_OK);
    EXPECT_EQ(Keys(restored), Keys(first));

    // The dictionary's refusal is the call's answer, as on the first call.
    ASSERT_TRUE(QexDicTesting::InjectFault("HQMIDicMgr", "GetPathType", E_OUTOFMEMORY, 1));
    // The scan for this key is already kept, yet the fault still comes through, since serving a
    // path type asks GetPathType again.
    EXPECT_EQ(QexPLMPathTypeHLoader::GetGlobalPathTypeH(_mgr, Type("PathB"), 0, key, again), E_OUTOFMEMORY);
}

TEST_F(QexPLMPathTypeHLoaderTest, ConcurrentFirstUseScansOnce) {
    QexDicTesting::ResetCounts();
    const QexUnicodeString key = NewKey();
    HQMIDicMgr* mgr = _mgr;
    std::atomic<int> ok{0};
    std::vector<std::thread> threads;
    // The threads borrow key, mgr and ok by reference, so they must be joined before these locals
    // go. Results are counted in an atomic and checked on the main thread.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            QexPLMPathTypeHMap map;
            // Four is the size of the set served without an owner: "", "FreeType", "FreeTypeR3S3"
            // and "SemanticRelation". A thread that returned before the scan was complete would
            // see fewer.
            if (QexPLMPathTypeHLoader::GetGlobalPathTypeH(mgr, nullptr, 0, key, map) == S_OK &&
                map.Size() == 4)
                ++ok;
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(ok.load(), 4);
    EXPECT_EQ(Scans(), 1u);
}

TEST_F(QexPLMPathTypeHLoaderTest, LocalPathTypes) {
    QexPLMPathTypeHMap map;
    ASSERT_EQ(QexPLMPathTypeHLoader::GetLocalPathTypeH(Class("PathA"), 0, map), S_OK);
    // "LocalType" gets a third key from its father's type, "SemanticRelationRLSL". "PlainType" has
    // only its own two, as it does not lead to a semantic relation.
    EXPECT_EQ(Keys(map), (std::set<std::string>{"LocalType", "LocalTypeRLSL", "SemanticRelationRLSL",
                                                "PlainType", "PlainTypeRPSP"}));
    QexPLMPathTypeHMap inherited;
    // PathC has no local path types of its own, so the flag alone decides between an empty map and
    // all those of PathA.
    ASSERT_EQ(QexPLMPathTypeHLoader::GetLocalPathTypeH(Class("PathC"), 0, inherited), S_OK);
    EXPECT_TRUE(inherited.IsEmpty());
    ASSERT_EQ(QexPLMPathTypeHLoader::GetLocalPathTypeH(Class("PathC"), 1, inherited), S_OK);
    EXPECT_EQ(Keys(inherited), Keys(map));
    EXPECT_EQ(QexPLMPathTypeHLoader::GetLocalPathTypeH(nullptr, 1, map), E_INVALIDARG);
}

TEST_F(QexPLMPathTypeHLoaderTest, SemanticSubRelationships) {
    EXPECT_EQ(QexPLMPathTypeHLoader::IsSemanticRelation(SubRelationship("PathA", "LocalSR")), 1);
    EXPECT_EQ(QexPLMPathTypeHLoader::IsSemanticRelation(SubRelationship("PathA", "PlainSR")), 0);
    EXPECT_EQ(QexPLMPathTypeHLoader::IsSemanticRelation(SubRelationship("SampleProduct", "SampleSubRel")), 1);
    EXPECT_EQ(QexPLMPathTypeHLoader::IsSemanticRelation(nullptr), 0);

    QexUloList<HQMIDicSubRelationship> subs;
    ASSERT_EQ(QexPLMPathTypeHLoader::GetSubRelation(Class("PathC"), nullptr, 1, subs), S_OK);
    // Only the semantic sub-relationship is inherited into the list; PlainSR is left out. The list
    // counts from 1.
    ASSERT_EQ(subs.Size(), 1);
    QexUnicodeString name;
    subs[1]->GetName(name);
    EXPECT_EQ(name.str(), "LocalSR");
    // subs still holds the entry from the call above when it is passed in here.
    EXPECT_EQ(QexPLMPathTypeHLoader::GetSubRelation(Class("PathA"), nullptr, 0, subs), E_UNEXPECTED);
    QexUloList<HQMIDicSubRelationship> none;
    EXPECT_EQ(QexPLMPathTypeHLoader::GetSubRelation(nullptr, nullptr, 1, none), S_OK);
    // This is the switch for instance types, not the one for path types used above. It turns the
    // same call from S_OK into E_FAIL and leaves the list empty.
    QexZazidirLevelTesting::SetInstanceTypeMappingSuppressed(true);
    EXPECT_EQ(QexPLMPathTypeHLoader::GetSubRelation(nullptr, nullptr, 1, none), E_FAIL);
    EXPECT_EQ(none.Size(), 0);
}

} // namespace
