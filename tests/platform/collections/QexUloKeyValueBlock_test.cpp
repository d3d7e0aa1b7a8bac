/*
 * Checks a block that maps each key to a value and a set of flag bits and keeps the order of first
 * insertion. Entries are found by key or by a position counted from 1, and writing an existing key
 * replaces its content where it stands. The ordering test runs at several sizes, and the later
 * tests cover flag masks and failed lookups.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <qex/QexUloKeyValueBlock.h>

#include "AnyValueBuilders.h"

namespace {

using namespace anyvalues;

QexUloKeyString Key(int i) {
    return QexUloKeyString("kvb-" + std::to_string(i));
}

// Lists the keys by position, from 1 up to and including the count, and expects each of these
// positions to be readable.
std::vector<std::string> Order(const QexUloKeyValueBlock& block) {
    std::vector<std::string> keys;
    for (int i = 1; i <= block.GetCount(); ++i) {
        QexUloKeyString key;
        QexUloAny value;
        unsigned int flags = 0;
        EXPECT_EQ(block.GetEntry(i, key, value, flags), S_OK);
        keys.push_back(key.GetText().str());
    }
    return keys;
}

// Small blocks are searched in place, larger ones through an index: both must behave alike.
class QexUloKeyValueBlockSized : public testing::TestWithParam<int> {};

TEST_P(QexUloKeyValueBlockSized, InsertionOrderAndReplacementInPlace) {
    const int n = GetParam();
    QexUloKeyValueBlock block;
    // Inserted in descending order, so that insertion order differs from sorted order: for n = 3
    // the keys stand as 3, 2, 1.
    for (int i = n; i >= 1; --i)
        ASSERT_EQ(block.SetValue(Key(i), Int(i), static_cast<unsigned int>(i)), S_OK);
    ASSERT_EQ(block.SetValue(Key(1), Int(100), 7), S_OK); // the last inserted, replaced
    // Called without flags, which stores 0: the flags of this key go from n to 0 and are not
    // carried over.
    ASSERT_EQ(block.SetValue(Key(n), Int(200)), S_OK);    // the first inserted, replaced
    EXPECT_EQ(block.GetCount(), n);

    std::vector<std::string> expected;
    for (int i = n; i >= 1; --i)
        expected.push_back(Key(i).GetText().str());
    const QexUloKeyValueBlock copy = block;
    QexUloKeyValueBlock assigned;
    assigned = copy;
    // The braced list needs a single pointer type, hence as_const on the two blocks that are not
    // const. Copies must find keys and flags as the source does, not just list them.
    for (const QexUloKeyValueBlock* b : {&std::as_const(block), &copy, &std::as_const(assigned)}) {
        EXPECT_EQ(Order(*b), expected);
        QexUloAny v;
        ASSERT_EQ(b->GetValue(Key(1), v), S_OK);
        EXPECT_EQ(v, Int(100));
        ASSERT_EQ(b->GetValue(Key(n), v), S_OK);
        EXPECT_EQ(v, Int(200));
        unsigned int flags = 0;
        ASSERT_EQ(b->GetFlags(Key(1), flags), S_OK);
        EXPECT_EQ(flags, 7u);
        ASSERT_EQ(b->GetFlags(Key(n), flags), S_OK);
        EXPECT_EQ(flags, 0u);
        // With n = 2 this key is Key(n) and holds 200, so only larger blocks have a Key(2) that
        // was never replaced.
        if (n > 2) {
            ASSERT_EQ(b->GetValue(Key(2), v), S_OK);
            EXPECT_EQ(v, Int(2));
        }
        EXPECT_TRUE(b->KeyExists(Key(n)));
        EXPECT_FALSE(b->KeyExists(Key(n + 1)));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, QexUloKeyValueBlockSized, testing::Values(2, 3, 40));

TEST(QexUloKeyValueBlock, SetValueAndMaskWritesOnlyTheMaskedBits) {
    // The result is the old flags outside the mask joined with the new flags inside it. With 0xF0
    // before, flags 3 and mask 3 this gives 0xF3. An absent key starts from 0, so flags 0xFF under
    // mask 1 leave 1.
    struct Case {
        bool present;
        unsigned int before, flags, mask, after;
    };
    const Case cases[] = {
        {false, 0, 3, 3, 3},
        {false, 0, 0xFF, 1, 1},
        {true, 0xF0, 3, 3, 0xF3},
        {true, 0xF3, 0, 3, 0xF0},
        {true, 0x3, 0x0, 0x1, 0x2},
        {true, 0x5, 0xFFFFFFFF, 0, 0x5},
        {true, 0x80000000, 1, 1, 0x80000001},
    };
    const QexUloKeyString key("mask");
    for (const Case& c : cases) {
        QexUloKeyValueBlock block;
        if (c.present)
            block.SetValue(key, Int(1), c.before);
        // The mask governs the flags only. The value is replaced even when the mask is 0 and the
        // flags stay as they were.
        ASSERT_EQ(block.SetValueAndMask(key, Int(2), c.flags, c.mask), S_OK);
        unsigned int flags = 0;
        ASSERT_EQ(block.GetFlags(key, flags), S_OK);
        EXPECT_EQ(flags, c.after) << c.before << " " << c.flags << " " << c.mask;
        QexUloAny v;
        ASSERT_EQ(block.GetValue(key, v), S_OK);
        EXPECT_EQ(v, Int(2));
    }
}

TEST(QexUloKeyValueBlock, MaskTestAndAbsentKeys) {
    QexUloKeyValueBlock block;
    const QexUloKeyString single("single"), missing("missing");
    block.SetValue(single, Int(5), 1);
    EXPECT_EQ(block.TestValueMask(single, 1), S_OK);
    EXPECT_EQ(block.TestValueMask(single, 2), S_FALSE);
    // Mask 3 asks for bits 1 and 2 together, and only bit 1 is set, so a partial match counts as
    // no match.
    EXPECT_EQ(block.TestValueMask(single, 3), S_FALSE);
    EXPECT_EQ(block.TestValueMask(missing, 1), E_FAIL);

    QexUloAny out;
    out.SetString("untouched");
    unsigned int flags = 42;
    QexUloKeyString key("untouched");
    EXPECT_EQ(block.GetValue(missing, out), E_FAIL);
    EXPECT_EQ(block.GetFlags(missing, flags), E_FAIL);
    // The block has one entry, so 0 and 2 are the nearest positions outside it. A bad position
    // gives E_INVALIDARG, while an absent key gives E_FAIL.
    EXPECT_EQ(block.GetEntry(0, key, out, flags), E_INVALIDARG);
    EXPECT_EQ(block.GetEntry(2, key, out, flags), E_INVALIDARG);
    QexUnicodeString s;
    ASSERT_EQ(out.GetString(s), S_OK);
    EXPECT_EQ(s, "untouched");
    EXPECT_EQ(flags, 42u);
    EXPECT_TRUE(key == QexUloKeyString("untouched"));
}

} // namespace
