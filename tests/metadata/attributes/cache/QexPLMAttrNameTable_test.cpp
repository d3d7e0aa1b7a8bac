/*
 * Fills a name table with a thousand entries and looks each one up by key string and by plain
 * text, which must agree. It then tries the inputs the table refuses, and finally empties and
 * reuses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <havrel/QexPLMAttrNameTable.h>

namespace {

// The table stores record pointers without reading them: distinct addresses stand for records.
QexPLMAttributeInternal* Record(std::vector<char>& slots, int i) {
    // The pointer is only an identity and must not be dereferenced. The vector has to keep its
    // size, since reallocation would change the addresses.
    return reinterpret_cast<QexPLMAttributeInternal*>(&slots[static_cast<std::size_t>(i)]);
}

TEST(AttributeNameTable, NamesAreFoundByKeyAndByTextThroughGrowth) {
    constexpr int kNames = 1000;
    std::vector<char> slots(kNames);
    QexPLMAttrNameTable table;
    EXPECT_EQ(table.Find(QexUloKeyString("N1")), nullptr);
    EXPECT_EQ(table.Find(std::string_view("N1")), nullptr);
    for (int i = 0; i < kNames; ++i)
        ASSERT_TRUE(table.Insert(QexUloKeyString("N" + std::to_string(i)), Record(slots, i)));
    EXPECT_EQ(table.Size(), static_cast<std::size_t>(kNames));
    for (int i = 0; i < kNames; ++i) {
        const std::string name = "N" + std::to_string(i);
        EXPECT_EQ(table.Find(QexUloKeyString(name)), Record(slots, i)) << name;
        EXPECT_EQ(table.Find(std::string_view(name)), Record(slots, i)) << name;
    }
    // Absent names, a name given twice, a null record and the empty name.
    EXPECT_EQ(table.Find(std::string_view("N1000")), nullptr);
    // "N" begins every stored name, so a match on a prefix would show here.
    EXPECT_EQ(table.Find(std::string_view("N")), nullptr);
    // The refused insert offers record 0, and the next lookup must still give record 7: the first
    // entry wins.
    EXPECT_FALSE(table.Insert(QexUloKeyString("N7"), Record(slots, 0)));
    EXPECT_EQ(table.Find(QexUloKeyString("N7")), Record(slots, 7));
    EXPECT_FALSE(table.Insert(QexUloKeyString("X"), nullptr));
    EXPECT_FALSE(table.Insert(QexUloKeyString(), Record(slots, 0)));
    EXPECT_EQ(table.Find(QexUloKeyString()), nullptr);
    EXPECT_EQ(table.Find(std::string_view()), nullptr);
    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Find(QexUloKeyString("N7")), nullptr);
    EXPECT_TRUE(table.Insert(QexUloKeyString("N7"), Record(slots, 7)));
}

} // namespace
