/*
 * Tries the scoped holds of the attribute cache: a constructor takes the hold and the destructor
 * lets it go, so braces and reset() set the order of events. Held() tells whether a Writing really
 * got in.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <havrel/QexPLMTypeAttrCache.h>

// A blocked writer gives no other sign, so the test has to read the waiting counter.
struct QexPLMTypeAttrCachePeer {
    static int WritersWaiting(const QexPLMTypeAttrCache& cache) { return cache._writersWaiting.load(); }
};

namespace {

using Reading = QexPLMTypeAttrCache::Reading;
using Writing = QexPLMTypeAttrCache::Writing;

TEST(AttributeCacheHold, HoldsComeBackOnTheirThreadAndAReaderCannotTakeItAlone) {
    QexPLMTypeAttrCache cache;
    {
        const Writing outer(cache);
        ASSERT_TRUE(outer.Held());
        const Reading again(cache);
        const Writing inner(cache);
        EXPECT_TRUE(inner.Held());
    }
    {
        const Reading reading(cache);
        const Reading nested(cache);
        // Refused at once: waiting for all readers to leave would mean waiting for its own thread.
        const Writing writing(cache);
        EXPECT_FALSE(writing.Held());
    }
    // Every hold was let go.
    const Writing afterwards(cache);
    EXPECT_TRUE(afterwards.Held());
}

TEST(AttributeCacheHold, AReaderComesBackWhileAWriterWaitsAndTheWriterGetsInAfterwards) {
    QexPLMTypeAttrCache cache;
    // Held through a pointer so that reset() can end it before join(); otherwise the writer would
    // never get in and join() would not return.
    auto reading = std::make_unique<Reading>(cache);
    std::atomic<bool> written{false};
    std::thread writer([&] {
        const Writing writing(cache);
        written.store(writing.Held());
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (QexPLMTypeAttrCachePeer::WritersWaiting(cache) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_EQ(QexPLMTypeAttrCachePeer::WritersWaiting(cache), 1);
    {
        // The reader already inside is not held back by the waiting writer.
        const Reading nested(cache);
        EXPECT_FALSE(written.load());
    }
    reading.reset();
    writer.join();
    EXPECT_TRUE(written.load());
}

} // namespace
