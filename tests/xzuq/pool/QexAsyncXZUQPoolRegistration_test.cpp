/*
 * Checks the pool of server-side sets that requests borrow: Init registers eight with one post,
 * GetSetID lends one to a request, RecycleSet takes it back and ShutDown deletes the free ones. A
 * scripted transport answers the posts and records them, and the tests count the add_set and
 * delete_set calls in the recorded bodies. The pool is one object for the whole process, so each
 * test has to leave it empty. Sets past their lifespan are deleted and registered anew by the
 * request that meets them, once only.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <zlib.h>

#include <qex/QexAsyncEngineTesting.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexOxDevActivationTesting.h>
#include <qex/QexUloManualClock.h>

#include <havrel/QexAsyncXZUQPrivateRessources.h>

namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The registration and release tasks run inline against a scripted server.
class PoolRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Inline tasks finish before the call that starts them returns, so the record can be read
        // straight after Init or ShutDown without waiting.
        QexAsyncEngineTesting::SetInline(true);
        QexAsyncEngineTesting::ClearRecord();
        QexIvdAsyncServices::ClearSessions();
        ASSERT_EQ(
            QexIvdAsyncServices::UpdateConnectionParameters(QexBinary(), "PLM1", "http://127.0.0.1:9/", ""),
            S_OK);
    }
    void TearDown() override {
        // The pool shuts down first, while the scripted server and inline mode are still in place,
        // because releasing the free sets posts to the server. The last line turns server queries
        // on again for the test that switches them off.
        Pool().ShutDown();
        QexAsyncEngineTesting::ResetTransport();
        QexAsyncEngineTesting::SetInline(false);
        QexIvdAsyncServices::ClearSessions();
        QexOxDevActivationTesting::SetQueryOnXZUQOn(true);
    }
    static QexAsyncXZUQPrivateRessources& Pool() { return QexAsyncXZUQPrivateRessources::xZuqRessources(); }
    static void Answer(int status) {
        QexAsyncEngineTesting::SetHandler([status](const QexAsyncHttpOutgoing&, const QexAsyncHttpReceiver&) {
            return QexAsyncEngineTesting::Reply{true, status, {}, {}};
        });
    }
    // The body as the server reads it (uploads go deflated).
    static std::string Body(std::size_t post) {
        const auto record = QexAsyncEngineTesting::GetRecord();
        // A post that was never sent reads as empty text, so the counts come out as 0 instead of
        // reading past the end of the record.
        if (post >= record.posts.size())
            return std::string();
        const std::string& sent = record.posts[post].body;
        // Room for 65,536 bytes of inflated text. If a body does not fit or is not deflated,
        // uncompress reports an error and the bytes are returned as sent.
        std::string text(1 << 16, '\0');
        uLongf size = text.size();
        if (uncompress(reinterpret_cast<Bytef*>(text.data()), &size,
                       reinterpret_cast<const Bytef*>(sent.data()), sent.size()) != Z_OK)
            return sent;
        text.resize(size);
        return text;
    }
};

TEST_F(PoolRegistrationTest, RegistersLendsAndReleasesItsSets) {
    Answer(200);
    ASSERT_EQ(Pool().Init(), S_OK);
    const auto record = QexAsyncEngineTesting::GetRecord();
    ASSERT_FALSE(record.logicalTasks.empty());
    EXPECT_EQ(record.logicalTasks[0].name, "xZUQ_RegisterSet");
    ASSERT_EQ(record.posts.size(), 1u);
    EXPECT_EQ(Count(Body(0), "<function>add_set</function>"), 8);
    EXPECT_EQ(Count(Body(0), ">reserverset</param>"), 8);

    // S_FALSE tells that nothing was done: Init registers sets only when no free ones are left.
    EXPECT_EQ(Pool().Init(), S_FALSE); // free sets exist
    QexUuid set;
    EXPECT_EQ(Pool().GetSetID(42, set), S_OK);
    EXPECT_FALSE(set.IsNull());
    EXPECT_TRUE(Pool().CheckNbOfSetInUse(1));

    // Drops the registration from the record, so that post 0 below is the release.
    QexAsyncEngineTesting::ClearRecord();
    ASSERT_EQ(Pool().ShutDown(), S_OK);
    const auto released = QexAsyncEngineTesting::GetRecord();
    ASSERT_EQ(released.posts.size(), 1u);
    EXPECT_EQ(released.logicalTasks[0].name, "xZUQ_UnregisterSet");
    // One of the eight sets is still lent to request 42, which leaves 8 - 1 = 7 to delete. After
    // the shutdown it no longer counts as in use either.
    EXPECT_EQ(Count(Body(0), "<function>delete_set</function>"), 7); // the free ones
    EXPECT_TRUE(Pool().CheckNbOfSetInUse(0));
    EXPECT_EQ(Pool().GetSetID(43, set), E_FAIL);
}

TEST_F(PoolRegistrationTest, SetsTooOldAreReleasedAndRegisteredAnew) {
    ASSERT_TRUE(QexEnvOverride::Set("XZUQ_SET_LIFESPAN_SECONDS", "20"));
    QexUloManualClock clock(1000);
    Answer(200);
    ASSERT_EQ(Pool().Init(), S_OK);
    QexUuid first;
    ASSERT_EQ(Pool().GetSetID(1, first), S_OK);
    // Giving the set back makes all eight free again, so the renewal below deletes 8 and not 7.
    ASSERT_EQ(Pool().RecycleSet(1), S_OK);
    // One millisecond past the lifespan of 20 seconds set above.
    clock.Advance(20001);
    QexAsyncEngineTesting::ClearRecord();
    QexUuid set;
    EXPECT_EQ(Pool().GetSetID(2, set), E_FAIL); // this request makes a set of its own
    // The renewal is two posts in a fixed order, first the release of the old sets and then the
    // registration of new ones. Only the next request, number 3, gets one of the new sets.
    ASSERT_EQ(QexAsyncEngineTesting::GetRecord().posts.size(), 2u);
    EXPECT_EQ(Count(Body(0), "<function>delete_set</function>"), 8);
    EXPECT_EQ(Count(Body(1), "<function>add_set</function>"), 8);
    EXPECT_EQ(Pool().GetSetID(3, set), S_OK);
    EXPECT_NE(set, first);
}

// A second request meeting the old sets while the first renews them starts no renewal of its own: one
// release and one registration reach the server, and the second request goes on with a set of its own.
TEST_F(PoolRegistrationTest, SetsTooOldAreRenewedOnceWhenRequestsMeetThemTogether) {
    ASSERT_TRUE(QexEnvOverride::Set("XZUQ_SET_LIFESPAN_SECONDS", "20"));
    QexUloManualClock clock(1000);
    Answer(200);
    ASSERT_EQ(Pool().Init(), S_OK);
    clock.Advance(20001);
    // Inline mode served only to fill the pool. From here on the release has to wait on the server
    // while another thread calls the pool.
    QexAsyncEngineTesting::SetInline(false);
    QexAsyncEngineTesting::ClearRecord();
    std::mutex mutex;
    std::condition_variable changed;
    bool releasing = false, secondDone = false;
    // The release waits on the server until the second request has had its answer.
    QexAsyncEngineTesting::SetHandler([&](const QexAsyncHttpOutgoing&, const QexAsyncHttpReceiver&) {
        std::unique_lock lock(mutex);
        // Only the first post, the release, is held back; the registration that follows finds
        // releasing set and is answered at once. The wait lets go of the mutex, so the test can
        // set secondDone meanwhile, and its time limit keeps a failure from hanging the run.
        if (!releasing) {
            releasing = true;
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(20), [&] { return secondDone; });
        }
        return QexAsyncEngineTesting::Reply{true, 200, {}, {}};
    });
    QexUuid first, second;
    HRESULT firstResult = S_OK;
    std::thread renewing([&] { firstResult = Pool().GetSetID(1, first); });
    bool released = false;
    {
        std::unique_lock lock(mutex);
        released = changed.wait_for(lock, std::chrono::seconds(20), [&] { return releasing; });
    }
    // An EXPECT and not an ASSERT: leaving the test here would destroy a thread that was not
    // joined, which ends the process.
    EXPECT_TRUE(released);
    // Must come back while the release is still held. The mutex is free at this point, since the
    // block above has ended; the handler needs it to go on.
    EXPECT_EQ(Pool().GetSetID(2, second), E_FAIL);
    {
        const std::lock_guard lock(mutex);
        secondDone = true;
    }
    changed.notify_all();
    // After the join, firstResult may be read without a lock, because the other thread has written
    // it and ended.
    renewing.join();
    // The handler holds references to this test's locals, and TearDown may still post when it
    // shuts down the pool.
    Answer(200); // the handler above does not outlive this test
    EXPECT_EQ(firstResult, E_FAIL);

    const auto record = QexAsyncEngineTesting::GetRecord();
    // Two posts in all: had the second request started a renewal too, there would be more.
    ASSERT_EQ(record.posts.size(), 2u);
    EXPECT_EQ(Count(Body(0), "<function>delete_set</function>"), 8);
    EXPECT_EQ(Count(Body(1), "<function>add_set</function>"), 8);
    QexUuid renewed;
    EXPECT_EQ(Pool().GetSetID(3, renewed), S_OK);
    EXPECT_TRUE(Pool().CheckNbOfSetInUse(1));
}

TEST_F(PoolRegistrationTest, AFailedRegistrationLeavesThePoolEmpty) {
    Answer(500);
    // Init reports S_OK although the server answered 500, so its result does not tell whether sets
    // exist. That shows only when GetSetID finds none to lend.
    EXPECT_EQ(Pool().Init(), S_OK);
    QexUuid set;
    EXPECT_EQ(Pool().GetSetID(1, set), E_FAIL);
    EXPECT_TRUE(Pool().CheckNbOfSetInUse(0));
}

TEST_F(PoolRegistrationTest, NothingIsRegisteredWhileServerQueriesAreOff) {
    Answer(200);
    QexOxDevActivationTesting::SetQueryOnXZUQOn(false);
    // S_FALSE is also the answer when free sets exist, so the empty record is what proves that
    // nothing was sent.
    EXPECT_EQ(Pool().Init(), S_FALSE);
    EXPECT_TRUE(QexAsyncEngineTesting::GetRecord().posts.empty());
}

} // namespace
