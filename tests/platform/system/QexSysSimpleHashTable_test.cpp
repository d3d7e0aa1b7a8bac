/*
 * Checks a growing hash table of entry pointers that takes its hash, comparison and optional free
 * function from the caller. The parameterized tests run the same steps with a real hash of the key
 * and with a constant one, and with two ways of saying "no match". The last test records freed
 * keys in a shared list to show who owns the entries: given a free function, the table frees them
 * on RemoveAll and on destruction; without one, it leaves them alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <qex/QexSysSimpleHashTable.h>
#include <qex/QexTextHash.h>

namespace {

struct Entry {
    std::string key;
    int value = 0;
};

std::uint32_t HashKey(const void* e) {
    return QexTextHash(static_cast<const Entry*>(e)->key);
}
std::uint32_t SameHash(const void*) {
    return 7;
}
int SameKey(const void* a, const void* b) {
    return static_cast<const Entry*>(a)->key == static_cast<const Entry*>(b)->key ? 1 : 0;
}
// Answers -1 for no match, so a table that took every nonzero result as equal would fail with this
// function.
int MissingOrSameKey(const void* a, const void* b) {
    return SameKey(a, b) ? 1 : -1;
}

// FreeEntry receives nothing but the entry, so it reports through this shared list; the test that
// counts on it clears it first.
std::vector<std::string>& Freed() {
    static std::vector<std::string> freed;
    return freed;
}
void FreeEntry(void* e) {
    Freed().push_back(static_cast<Entry*>(e)->key);
    delete static_cast<Entry*>(e);
}

struct TableCase {
    const char* name;
    QexSysSimpleHashTable::HashFunction hash;
    QexSysSimpleHashTable::CompareFunction compare;
};

class QexSysSimpleHashTableEntries : public testing::TestWithParam<TableCase> {};

TEST_P(QexSysSimpleHashTableEntries, StoresFindsAndIteratesEveryEntryOnce) {
    // Far more entries than the 4 initial buckets, so the table grows; with one hash for all,
    // every look-up rests on the comparison alone.
    QexSysSimpleHashTable table(4, GetParam().hash, GetParam().compare);
    // Sized once, before the first Insert: the table holds pointers to these elements, and a later
    // reallocation would leave them dangling.
    std::vector<Entry> entries(100);
    for (int i = 0; i < 100; ++i) {
        entries[i] = {"key" + std::to_string(i), i};
        ASSERT_EQ(table.Insert(&entries[i]), 0) << i;
    }
    EXPECT_EQ(table.Size(), 100);
    for (int i = 0; i < 100; ++i) {
        // The probe has its own address and the value 0, so it can match by key alone.
        const Entry probe{"key" + std::to_string(i)};
        EXPECT_EQ(table.Locate(&probe), &entries[i]) << i;
    }
    const Entry absent{"key100"};
    EXPECT_EQ(table.Locate(&absent), nullptr);
    std::set<const void*> seen;
    // The second member is false if the iteration gives a pointer twice; together with the count
    // of 100 this proves that each entry comes up exactly once.
    for (void* e : table)
        EXPECT_TRUE(seen.insert(e).second);
    EXPECT_EQ(seen.size(), 100u);
}

TEST_P(QexSysSimpleHashTableEntries, RefusesAnEntryEqualToOnePresentAndANullEntry) {
    QexSysSimpleHashTable table(20, GetParam().hash, GetParam().compare);
    Entry first{"Class/Part", 1};
    Entry again{"Class/Part", 2};
    ASSERT_EQ(table.Insert(&first), 0);
    EXPECT_EQ(table.Insert(&again), -1);
    EXPECT_EQ(table.Insert(&first), -1);
    EXPECT_EQ(table.Insert(nullptr), -1);
    EXPECT_EQ(table.Size(), 1);
    // The stored entry is still the first one, so the refused Insert replaced nothing.
    EXPECT_EQ(table.Locate(&again), &first);
    EXPECT_EQ(table.Locate(nullptr), nullptr);
}

// The last argument names each run after its case. The names become part of the test names, so
// they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Hashes, QexSysSimpleHashTableEntries,
                         testing::Values(TableCase{"ByKey", HashKey, SameKey},
                                         TableCase{"AllInOneBucket", SameHash, SameKey},
                                         TableCase{"NegativeForNoMatch", SameHash, MissingOrSameKey}),
                         [](const testing::TestParamInfo<TableCase>& info) { return info.param.name; });

TEST(QexSysSimpleHashTable, FreesEntriesOnlyWhenGivenAFreeFunction) {
    Freed().clear();
    {
        QexSysSimpleHashTable table(4, HashKey, SameKey, FreeEntry);
        table.Insert(new Entry{"a"});
        table.Insert(new Entry{"b"});
        table.RemoveAll();
        // The order in which entries are freed is left open, so the keys are compared as a set.
        EXPECT_EQ(std::set<std::string>(Freed().begin(), Freed().end()), (std::set<std::string>{"a", "b"}));
        EXPECT_EQ(table.Size(), 0);
        EXPECT_EQ(table.begin(), table.end());
        // Still usable after RemoveAll; what is left goes with the table.
        ASSERT_EQ(table.Insert(new Entry{"c"}), 0);
    }
    // Two keys come from RemoveAll and the third from the destructor at the closing brace.
    EXPECT_EQ(Freed().size(), 3u);
    EXPECT_EQ(Freed().back(), "c");

    // This entry lives on the stack, so the table must not delete it; the list of freed keys stays
    // at 3.
    Entry owned{"kept", 5};
    {
        QexSysSimpleHashTable table(1, HashKey, SameKey);
        table.Insert(&owned);
    }
    EXPECT_EQ(owned.value, 5); // untouched, and no free function was called
    EXPECT_EQ(Freed().size(), 3u);
}

} // namespace
