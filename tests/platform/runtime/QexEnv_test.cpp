/*
 * Pins down how environment variables are read once and then kept. The first QexGetEnv of a name
 * fixes its presence, value and pointer, and QexEnvOverride can replace or hide the real value
 * only before that. QexGetEnvValue reports presence as 1 or 0, not the content.
 */
#include <gtest/gtest.h>

#include <qex/QexEnv.h>
#include <qex/QexEnvOverride.h>

#include <cstdlib>
#include <latch>
#include <string>
#include <thread>
#include <vector>

// Every case uses variables of its own: a variable keeps its first value for the whole process.
namespace {

TEST(QexEnv, OverrideAppliesOnlyBeforeTheFirstRead) {
    ASSERT_TRUE(QexEnvOverride::Set("QEX_TEST_ENV_OVERRIDDEN", "one"));
    // Setting an override does not count as a read.
    EXPECT_FALSE(QexEnvOverride::WasRead("QEX_TEST_ENV_OVERRIDDEN"));
    const char* first = QexGetEnv("QEX_TEST_ENV_OVERRIDDEN");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "one");
    EXPECT_TRUE(QexEnvOverride::WasRead("QEX_TEST_ENV_OVERRIDDEN"));

    EXPECT_FALSE(QexEnvOverride::Set("QEX_TEST_ENV_OVERRIDDEN", "two"));
    EXPECT_FALSE(QexEnvOverride::Unset("QEX_TEST_ENV_OVERRIDDEN"));
    // Compares addresses, not text: the pointer from the first read must not move when later
    // overrides are refused.
    EXPECT_EQ(QexGetEnv("QEX_TEST_ENV_OVERRIDDEN"), first);
    EXPECT_STREQ(first, "one");
}

TEST(QexEnv, OverrideWinsOverTheRealEnvironment) {
    ::setenv("QEX_TEST_ENV_HIDDEN", "real", 1);
    ::setenv("QEX_TEST_ENV_REPLACED", "real", 1);
    // Unset hides the variable itself, so the value "real" placed in the environment above stays
    // invisible.
    ASSERT_TRUE(QexEnvOverride::Unset("QEX_TEST_ENV_HIDDEN"));
    ASSERT_TRUE(QexEnvOverride::Set("QEX_TEST_ENV_REPLACED", "test"));
    EXPECT_EQ(QexGetEnv("QEX_TEST_ENV_HIDDEN"), nullptr);
    EXPECT_EQ(QexGetEnvValue("QEX_TEST_ENV_HIDDEN"), 0);
    EXPECT_STREQ(QexGetEnv("QEX_TEST_ENV_REPLACED"), "test");
}

TEST(QexEnv, PresenceAndValueAreFixedByTheFirstRead) {
    struct Case {
        const char* name;
        const char* value; // null: not defined
    };
    const Case cases[] = {
        {"QEX_TEST_ENV_TEXT", "some text"},
        {"QEX_TEST_ENV_EMPTY", ""}, // present although empty
        {"QEX_TEST_ENV_ABSENT", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.value)
            ::setenv(c.name, c.value, 1);
        else
            ::unsetenv(c.name);
        const char* read = QexGetEnv(c.name);
        // Depends on presence alone: a defined variable gives 1, whatever its text says.
        EXPECT_EQ(QexGetEnvValue(c.name), c.value ? 1 : 0);
        if (c.value) {
            ASSERT_NE(read, nullptr);
            EXPECT_STREQ(read, c.value);
        } else {
            EXPECT_EQ(read, nullptr);
        }

        // Later changes of the real environment are not seen.
        ::setenv(c.name, "changed", 1);
        // In the absent case read is null, so this also shows that a variable defined after the
        // first read stays absent.
        EXPECT_EQ(QexGetEnv(c.name), read);
        EXPECT_EQ(QexGetEnvValue(c.name), c.value ? 1 : 0);
    }
    EXPECT_EQ(QexGetEnv(nullptr), nullptr);
    EXPECT_EQ(QexGetEnv(""), nullptr);
    EXPECT_EQ(QexGetEnvValue(nullptr), 0);
}

TEST(QexEnv, ConcurrentFirstReadsGiveOneStablePointer) {
    ASSERT_TRUE(QexEnvOverride::Set("QEX_TEST_ENV_THREADS", "shared"));
    constexpr int kThreads = 8;
    std::vector<const char*> seen(kThreads, nullptr);
    // Holds the threads until all 8 have arrived, so that their first reads overlap as closely as
    // possible.
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // Each thread writes its own element, and the joins come before the reading, so seen
            // needs no lock.
            seen[i] = QexGetEnv("QEX_TEST_ENV_THREADS");
        });
    for (auto& t : threads)
        t.join();
    ASSERT_NE(seen[0], nullptr);
    EXPECT_STREQ(seen[0], "shared");
    for (const char* p : seen)
        EXPECT_EQ(p, seen[0]);
}

} // namespace
