#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include <qex/QexTextHash.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include <qex/QexUloAny.h>
#include <qex/QexUloKeyString.h>

namespace {

TEST(QexUloKeyString, EqualTextsAreOneKeyWhateverTheSource) {
    const std::string text = "Local_physicalid";
    const QexUloKeyString base(text);
    const QexUloKeyString forms[] = {
        QexUloKeyString(std::string_view(text)),    QexUloKeyString(text.c_str()),
        QexUloKeyString(QexUnicodeString(text)),    QexUloKeyString(QexString(text)),
        QexUloKeyString("Local_physicalidXYZ", 16),
    };
    for (const QexUloKeyString& k : forms) {
        EXPECT_TRUE(k == base);
        EXPECT_EQ(k.ConvertToChar(), base.ConvertToChar()); // the same entry, not an equal copy
    }
    EXPECT_FALSE(QexUloKeyString("Local_Physicalid") == base); // case-sensitive
    EXPECT_EQ(base.GetText(), text);
    EXPECT_EQ(base.GetLengthInByte(), 16);
    EXPECT_EQ(base.ComputeHashKey(), QexUnicodeString(text).ComputeHashKey());
    EXPECT_EQ(std::hash<QexUloKeyString>()(base), base.TableHash());
    EXPECT_EQ(sizeof(QexUloKeyString), sizeof(void*));
}

TEST(QexUloKeyString, EmptyAndInvalidKeys) {
    const QexUloKeyString empties[] = {QexUloKeyString(), QexUloKeyString(""),
                                       QexUloKeyString(static_cast<const char*>(nullptr)),
                                       QexUloKeyString(nullptr, 3), QexUloKeyString("abc", 0)};
    for (const QexUloKeyString& k : empties) {
        EXPECT_TRUE(k.IsEmpty());
        EXPECT_TRUE(k == QexUloKeyString());
        EXPECT_STREQ(k.ConvertToChar(), "");
        EXPECT_EQ(k.ComputeHashKey(), QexUnicodeString().ComputeHashKey());
    }
    EXPECT_TRUE(QexUloKeyString::Invalid() == QexUloKeyString("invalid"));
    EXPECT_FALSE(QexUloKeyString::Invalid().IsEmpty());
}

TEST(QexUloKeyString, OrdersByTextNotByAddress) {
    // Made in reverse order, so that addresses, if they were used, would disagree with the texts.
    const QexUloKeyString z("zz-order"), b("bb-order"), a("aa-order"), upper("ZZ-order");
    const std::set<QexUloKeyString> sorted = {z, b, a, upper, QexUloKeyString()};
    std::vector<std::string> texts;
    for (const QexUloKeyString& k : sorted)
        texts.push_back(k.GetText().str());
    EXPECT_EQ(texts, (std::vector<std::string>{"", "ZZ-order", "aa-order", "bb-order", "zz-order"}));
    EXPECT_EQ(a.SortCompare(b), -1);
    EXPECT_EQ(b.SortCompare(a), 1);
    EXPECT_EQ(a.SortCompare(QexUloKeyString("aa-order")), 0);
}

TEST(QexUloKeyString, ConcurrentInterningGivesOneEntryPerText) {
    constexpr int kThreads = 8, kTexts = 200;
    // The keys are kept: an entry lives as long as some key holds it.
    std::vector<std::vector<QexUloKeyString>> seen(kThreads, std::vector<QexUloKeyString>(kTexts));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &seen] {
            for (int i = 0; i < kTexts; ++i) {
                // Each thread walks the texts from another starting point.
                const int n = (i + t * 37) % kTexts;
                seen[t][n] = QexUloKeyString("concurrent-" + std::to_string(n));
            }
        });
    for (std::thread& th : threads)
        th.join();
    for (int t = 1; t < kThreads; ++t)
        for (int i = 0; i < kTexts; ++i)
            EXPECT_EQ(seen[t][i].ConvertToChar(), seen[0][i].ConvertToChar()) << t << " " << i;
    for (int i = 0; i < kTexts; ++i)
        EXPECT_EQ(seen[0][i].ConvertToChar(),
                  QexUloKeyString("concurrent-" + std::to_string(i)).ConvertToChar());
}

// Texts read from outside and let go leave the pool: the entry goes with the last key (or any-value)
// that holds it, and comes back whole when the text is read again.
TEST(QexUloKeyString, EntriesLeaveThePoolWithTheirLastKey) {
    const std::size_t before = QexUloKeyString::PoolSize();
    {
        std::vector<QexUloKeyString> keys;
        for (int i = 0; i < 10000; ++i)
            keys.emplace_back("released-" + std::to_string(i));
        EXPECT_EQ(QexUloKeyString::PoolSize(), before + 10000);
        QexUloAny held;
        held.SetEnum(keys[7], 3);
        QexUloAny copy = held;
        keys.clear();
        EXPECT_EQ(QexUloKeyString::PoolSize(), before + 1);
        QexUloKeyString back;
        ASSERT_EQ(copy.GetEnum(back), S_OK);
        EXPECT_EQ(back.GetText(), "released-7");
        EXPECT_TRUE(back == QexUloKeyString("released-7"));
    }
    EXPECT_EQ(QexUloKeyString::PoolSize(), before);
}

// Keys of one text taken and let go on several threads at once: never a freed entry, and the pool
// ends as it began.
TEST(QexUloKeyString, KeysTakenAndLetGoOnSeveralThreads) {
    const std::size_t before = QexUloKeyString::PoolSize();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 2000; ++i) {
                QexUloKeyString a("shared-" + std::to_string(i % 7));
                QexUloKeyString b = a;
                if (!(b == a) || b.GetText() != "shared-" + std::to_string(i % 7))
                    ADD_FAILURE();
            }
        });
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(QexUloKeyString::PoolSize(), before);
}

// Texts that collide under the platform's 32-bit text hash (found here by a birthday search) are
// distinct keys, and the tables of keys do not see the collision: they index with the keyed hash.
TEST(QexUloKeyString, TextsCollidingUnderTheTextHashStayApartInTables) {
    std::unordered_map<std::uint32_t, std::string> seen;
    std::string first, second;
    for (int i = 0; first.empty() && i < 2000000; ++i) {
        std::string text = "name_" + std::to_string(i);
        const auto [it, added] = seen.emplace(QexTextHash(text), text);
        if (!added) {
            first = it->second;
            second = text;
        }
    }
    ASSERT_FALSE(first.empty());
    const QexUloKeyString a(first), b(second);
    EXPECT_EQ(a.ComputeHashKey(), b.ComputeHashKey());
    EXPECT_FALSE(a == b);
    EXPECT_EQ(a.GetText(), first);
    EXPECT_EQ(b.GetText(), second);
    EXPECT_NE(std::hash<QexUloKeyString>{}(a), std::hash<QexUloKeyString>{}(b));
    EXPECT_EQ(std::hash<QexUloKeyString>{}(a), std::hash<QexUloKeyString>{}(QexUloKeyString(first)));
}

} // namespace
