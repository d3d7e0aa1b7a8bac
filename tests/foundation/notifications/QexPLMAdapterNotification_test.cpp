/*
 * Checks the notifications that collect provider events, the events themselves and the leak
 * counters that follow both. A notification is built, receives events through AddPvEvent, and
 * hands them back either as one list or as the group of one repository and provider. Both objects
 * are reference counted, so the tests follow who holds a reference at each step. Tests that depend
 * on time put a manual clock in place before building the object, because the creation time is
 * taken at construction. The leak tracking tests share process-wide state, namely the tracker, the
 * environment switch and the report buffer.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <regex>
#include <string>

#include <havrel/QexPLMAdapterNotificationKinds.h>
#include <havrel/QexPLMProviderEvent.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexMetaClass.h>
#include <qex/QexUloManualClock.h>
#include <qex/QexUloMlkTracker.h>
#include <qex/QexUloSR.h>

namespace {

// 2026-03-14 09:05:07.042 UTC.
constexpr std::int64_t kMorning = 1773479107042LL;

// Attach takes over the reference that comes with a new object and adds none, so an adopted object
// starts with a count of one. The reference count expectations below rest on this.
template <class T> QexUloSR<T> Adopt(T* p) {
    QexUloSR<T> held;
    held.Attach(p);
    return held;
}

// Builds an event held by one reference, with the fixed command "cmd". The elapsed time is in
// milliseconds and defaults to zero, which leaves the creation time at the current clock.
QexUloSR<QexPLMProviderEvent> Event(const char* repository, const char* provider, unsigned elapsed = 0) {
    return Adopt(new QexPLMProviderEvent(QexPLMRepositoryName(repository), QexUnicodeString(provider),
                                         QexUnicodeString("cmd"), elapsed));
}

// A mask may carry several bits, and the name then depends on which bit is tested first. 0x80000
// alone gives Import, but 0x80100 adds bit 8 and gives NewVersion. 0xC holds bits 2 and 3 and
// gives Query, the lower one. Zero and bits without a name, such as 14, 29 and 44, fall back to
// the plain notification name.
TEST(QexPLMAdapterNotification, NameFollowsTheTestOrderNotTheBitOrder) {
    const struct {
        std::int64_t mask;
        const char* name;
    } cases[] = {
        {0, "PLMAdapterNotification"},
        {1LL << 44, "PLMAdapterNotification"},
        {1LL << 14, "PLMAdapterNotification"},
        {1LL << 29, "PLMAdapterNotification"},
        {0x80000, "PLMAdapter::Import"},
        {0x80100, "PLMAdapter::NewVersion"},
        {0xC, "PLMAdapter::Query"},
        {0x18, "PLMAdapter::Open"},
        {0x80000000, "PLMAdapter::WorkspaceManagement"},
        {0xC0000000, "PLMAdapter::WorkspaceManagement"},
        {0x300000000, "PLMAdapter::SearchQuery"},
        {0x840000, "PLMAdapter::LoadModeler"},
        {(1LL << 48) | (1LL << 42), "PLMAdapter::CuttingXZUQRequest"},
        {1LL << 43, "PLMAdapter::SwitchCollabSpace"},
    };
    // The mask is printed in hexadecimal when a case fails, so that the bits can be read off
    // directly.
    for (const auto& c : cases)
        EXPECT_STREQ(QexPLMAdapterNotification::GetName(c.mask), c.name) << std::hex << c.mask;
}

TEST(QexPLMAdapterNotification, KindsCarryTheirBitAndOwnMetaClass) {
    const auto query = Adopt(new QexPLMAdapterNotification_Query);
    EXPECT_EQ(query->GetAdapterEvent(), 0x4);
    EXPECT_STREQ(query->IsA(), "QexPLMAdapterNotification_Query");
    EXPECT_TRUE(query->IsAKindOf("QexPLMAdapterNotification"));
    EXPECT_TRUE(query->IsAKindOf("QexNotification"));
    const QexMetaClass* meta = QexPLMAdapterNotification_Query::MetaObject();
    ASSERT_TRUE(meta);
    EXPECT_STREQ(meta->Framework(), "Havrel");
    EXPECT_EQ(meta->GetBase(), QexPLMAdapterNotification::MetaObject());
    // The meta class describes the kind but cannot create an instance of it.
    EXPECT_EQ(meta->CreateItself(), nullptr);
    EXPECT_EQ(QexPLMAdapterNotification::MetaObject()->GetBase(), QexNotification::MetaObject());
    // Some kinds use bits above 31, so the event value must stay 64 bits wide. An int shift could
    // not form bit 49 or bit 35, hence the LL suffix.
    EXPECT_EQ(Adopt(new QexPLMAdapterNotification_XZUQRequest)->GetAdapterEvent(), 1LL << 49);
    EXPECT_EQ(Adopt(new QexPLMAdapterNotification_CompletionSuggestion)->GetAdapterEvent(), 1LL << 35);
    EXPECT_EQ(query->GetNotificationKind(), 0);
}

TEST(QexPLMAdapterNotification, NewNotificationState) {
    // The clock must be in place before the notification is built, otherwise the creation time
    // would be the real one.
    QexUloManualClock clock(kMorning);
    const auto n = Adopt(new QexPLMAdapterNotification_Save);
    // A new notification counts as failed until a status is set, so a forgotten SetStatus does not
    // look like success.
    EXPECT_EQ(n->GetStatus(), E_FAIL);
    EXPECT_EQ(n->GetElapsedTime(), 0u);
    EXPECT_EQ(n->GetNbPvEvents(), 0u);
    // The milliseconds follow a colon and are padded to three digits, so 42 reads "042".
    EXPECT_EQ(n->GetCreationTime().str(), "09:05:07:042");
    EXPECT_FALSE(n->GetUuid().IsNull());
    // Both notifications are built at the same frozen instant, so the identifiers have to differ
    // by something other than the time.
    EXPECT_NE(n->GetUuid(), Adopt(new QexPLMAdapterNotification_Save)->GetUuid());
    n->SetStatus(S_OK);
    EXPECT_EQ(n->GetStatus(), S_OK);
}

// Runs on the real clock, so only the shape of the text can be checked. Each field must be padded
// with zeros.
TEST(QexPLMAdapterNotification, CreationTimeHasTwoTwoTwoAndThreeDigits) {
    const auto n = Adopt(new QexPLMAdapterNotification(0));
    EXPECT_TRUE(std::regex_match(n->GetCreationTime().str(),
                                 std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]:[0-9]{3}")));
}

TEST(QexPLMAdapterNotification, ElapsedTimeIsReadOnceWhenReadyToDispatch) {
    QexUloManualClock clock(kMorning);
    const auto n = Adopt(new QexPLMAdapterNotification_Commit);
    clock.Advance(250);
    EXPECT_EQ(n->GetElapsedTime(), 0u);
    // The first call stops the timer and stores the 250 ms passed since construction. Until then
    // the elapsed time reads zero, however far the clock has moved.
    n->SetReadyToDispatch();
    EXPECT_EQ(n->GetElapsedTime(), 250u);
    clock.Advance(1000);
    n->SetReadyToDispatch(); // the timer is gone: nothing changes
    EXPECT_EQ(n->GetElapsedTime(), 250u);
}

// Walks three events through two groups of one repository: alpha receives two events and beta one.
// The lookup key is the joined text, so "PLM" with "1alpha" reaches the same group as "PLM1" with
// "alpha", both giving "PLM1alpha".
TEST(QexPLMAdapterNotification, EventsAreGroupedByRepositoryAndProvider) {
    const auto n = Adopt(new QexPLMAdapterNotification_Query);
    // A null event is refused and adds nothing, as the total of three below confirms.
    EXPECT_EQ(n->AddPvEvent(nullptr), E_INVALIDARG);
    const auto a = Event("PLM1", "alpha");
    const auto b = Event("PLM1", "alpha");
    const auto c = Event("PLM1", "beta");
    ASSERT_EQ(n->AddPvEvent(a.Get()), S_OK);
    ASSERT_EQ(n->AddPvEvent(b.Get()), S_OK);
    ASSERT_EQ(n->AddPvEvent(c.Get()), S_OK);
    // One reference belongs to the test and two were taken by AddPvEvent.
    EXPECT_EQ(a->GetRefCount(), 3u);
    EXPECT_EQ(n->GetNbPvEvents(), 3u);
    EXPECT_EQ(n->GetNbPvEvents(QexPLMRepositoryName("PLM1"), "alpha"), 2u);
    EXPECT_EQ(n->GetNbPvEvents(QexPLMRepositoryName("PLM1"), "beta"), 1u);
    // The key joins the two texts, but groups are told apart by the pair's text, never by hash alone.
    EXPECT_EQ(n->GetNbPvEvents(QexPLMRepositoryName("PLM"), "1alpha"), 2u);
    EXPECT_EQ(n->GetNbPvEvents(QexPLMRepositoryName("PLM2"), "alpha"), 0u);

    QexListPtrQexPLMProviderEvent all;
    n->GetPvEvents(all);
    ASSERT_EQ(all.Size(), 3);
    // These lists count from one, so the first event is at 1 and the third at Size().
    EXPECT_EQ(all[1], a.Get());
    EXPECT_EQ(all[3], c.Get());
    // GetPvEvents hands out a reference with each element, and the caller has to give it back.
    for (int i = 1; i <= all.Size(); ++i)
        all[i]->Release();

    // The list must come from new, because a successful lookup deletes the list passed in and puts
    // another in its place.
    auto* previous = new QexListPtrQexPLMProviderEvent;
    QexListPtrQexPLMProviderEvent* group = previous;
    EXPECT_EQ(n->GetPvEvents(QexPLMRepositoryName("PLM9"), "alpha", group), E_FAIL);
    // A failed lookup keeps the caller's pointer, so the old list is still valid and still owned
    // by the caller.
    EXPECT_EQ(group, previous);
    ASSERT_EQ(n->GetPvEvents(QexPLMRepositoryName("PLM1"), "alpha", group), S_OK); // deletes previous
    ASSERT_EQ(group->Size(), 2);
    EXPECT_EQ((*group)[1], a.Get());
    EXPECT_EQ((*group)[2], b.Get());
    for (int i = 1; i <= group->Size(); ++i)
        (*group)[i]->Release();
    // The new list belongs to the caller, who releases its events first and then deletes it.
    delete group;
}

TEST(QexPLMAdapterNotification, DestructionReleasesEveryEventReference) {
    const auto a = Event("PLM1", "alpha");
    {
        const auto n = Adopt(new QexPLMAdapterNotification_Expand);
        n->AddPvEvent(a.Get());
        EXPECT_EQ(a->GetRefCount(), 3u);
    }
    // Both references taken by AddPvEvent are gone with the notification, which leaves the test's
    // own.
    EXPECT_EQ(a->GetRefCount(), 1u);
}

// Elapsed milliseconds are cut to whole seconds before being subtracted. At 10:00:05.120 an
// elapsed time of 10500 takes off 10 seconds and gives 09:59:55:120, and 999 takes off nothing.
// Going back past midnight wraps to the previous day: 00:00:03 less 5 seconds is 23:59:58.
TEST(QexPLMProviderEvent, CreationTimeIsMovedBackByTheWholeElapsedSeconds) {
    const struct {
        std::int64_t dayMillis;
        unsigned elapsed;
        const char* text;
    } cases[] = {
        {(10 * 3600 + 5) * 1000LL + 120, 10500, "09:59:55:120"},
        {3 * 1000LL, 5000, "23:59:58:000"},
        {(9 * 3600 + 5 * 60 + 7) * 1000LL + 42, 999, "09:05:07:042"},
        {(12 * 3600) * 1000LL + 7, 0, "12:00:00:007"},
    };
    constexpr std::int64_t midnight = 1773446400000LL; // 2026-03-14 00:00:00 UTC
    for (const auto& c : cases) {
        QexUloManualClock clock(midnight + c.dayMillis);
        const auto e = Event("PLM1", "alpha", c.elapsed);
        EXPECT_EQ(e->GetCreationTime().str(), c.text);
        EXPECT_EQ(e->GetElapsedTime(), c.elapsed);
        // An event, like a notification, starts as failed until its status is set.
        EXPECT_EQ(e->GetEventStatus(), E_FAIL);
    }
}

TEST(QexPLMProviderEvent, KeepsItsProviderInfos) {
    const auto e = Event("PLM1", "alpha");
    QexPLMRepositoryName repository;
    QexUnicodeString provider;
    e->GetProviderInfos(repository, provider);
    EXPECT_EQ(repository.str(), "PLM1");
    EXPECT_EQ(provider.str(), "alpha");
    EXPECT_EQ(e->GetProviderCommand().str(), "cmd");
    e->SetEventStatus(S_OK);
    EXPECT_EQ(e->GetEventStatus(), S_OK);
}

// The report callback is a plain function without a context argument, so its results are kept at
// namespace scope. The line count runs on for the whole process, while the text is cleared before
// a report.
int s_lines = 0;
std::string s_report;
// Formats one report line in the manner of printf and appends it to the text. vsnprintf cuts a
// line after 511 characters, so a longer one loses its end but cannot overrun the buffer.
int Collect(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    s_report += line;
    return ++s_lines;
}

TEST(LeakTracking, NotificationsAndEventsAreCountedAndReportedWithoutTheirCommand) {
    const auto n = Adopt(new QexPLMAdapterNotification_Connect);
    const auto e = Adopt(new QexPLMProviderEvent(QexPLMRepositoryName("PLM1"), "alpha",
                                                 "login user=ann password=Secret123", 0));
    n->AddPvEvent(e.Get());
    QexUloMlkCounters notifications;
    QexUloMlkCounters events;
    // The counters are found under the base class name, although the object is a Connect
    // notification.
    ASSERT_TRUE(QexUloMlkTracker::GetCounters("QexPLMAdapterNotification", notifications));
    ASSERT_TRUE(QexUloMlkTracker::GetCounters("QexPLMProviderEvent", events));
    EXPECT_GE(notifications.live, 1u);
    EXPECT_GE(events.live, 1u);
    // AddPvEvent took references to the event, and the tracker counts such changes.
    EXPECT_GT(events.referenceEvents, 0u);
    s_report.clear();
    EXPECT_GE(QexUloMlkTracker::Report(&Collect), 2);
    EXPECT_NE(s_report.find("QexPLMProviderEvent (Havrel): "), std::string::npos) << s_report;
    // The report may name the class and its framework, but the command text given to the event
    // must stay out of it.
    EXPECT_EQ(s_report.find("Secret123"), std::string::npos);
}

// Runs first in its own process (ctest runs each case alone): no notification was built before.
TEST(LeakTracking, NOmlkHavrelLeavesNotificationsUntrackedButNotEvents) {
    // The switch only has an effect if it is set before it is first read, so the test skips when
    // that moment has passed.
    if (QexEnvOverride::WasRead("NOmlkHavrel") || !QexEnvOverride::Set("NOmlkHavrel", "1"))
        GTEST_SKIP() << "the switch was read earlier in this process";
    QexUloMlkCounters before;
    const bool registered = QexUloMlkTracker::GetCounters("QexPLMAdapterNotification", before);
    if (registered)
        GTEST_SKIP() << "notifications were tracked earlier in this process";
    const auto n = Adopt(new QexPLMAdapterNotification_Connect);
    // Taking and releasing a reference must not bring the class into the tracker either.
    n->AddRef();
    n->Release();
    QexUloMlkCounters after;
    EXPECT_FALSE(QexUloMlkTracker::GetCounters("QexPLMAdapterNotification", after));
    const auto e = Event("PLM1", "alpha");
    EXPECT_TRUE(QexUloMlkTracker::GetCounters("QexPLMProviderEvent", after));
}

} // namespace
