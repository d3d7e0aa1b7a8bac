/*
 * Exercises a record that counts the objects of one class and reports those still alive. The first
 * construction registers the record with the class data and its print and describe functions,
 * which makes the listeners available. Later constructions, destructions and reference changes are
 * told through those listeners. Counters are then looked up by class name, and a report over the
 * registered classes goes out through a printf-like function, which here collects the text in a
 * global string.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include <qex/QexMetaClass.h>
#include <qex/QexUloMlkTracker.h>

namespace {

std::string g_printed;

// Appends to g_printed, so a test must clear that string before the report it wants to look at.
int CapturePrintf(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    g_printed += buffer;
    return n;
}

// As a tracked class prints its report lines.
void PrintLine(QexUloMlkPrintf printf, const char* text) {
    printf("%s\n", text);
}

struct Tracked {
    const char* name;
};
// The object arrives as an untyped pointer and is cast back without a check, so a record
// registered with this function may be told of Tracked objects only.
void Describe(const void* object, QexUloMlkDescription& d) {
    d.Add("TypeName", static_cast<const Tracked*>(object)->name);
}

QexMetaClass MakeMeta(const char* className) {
    return QexMetaClass(GUID_NULL, nullptr, className, "Havrel", TypeOfClass_Implementation);
}

// What a tracked class does on construction (the protocol's step 2).
void Construct(QexUloMlkTracker& record, const QexMetaClass& meta, const QexUloMlkFunctions& functions,
               const void* object) {
    const std::uint32_t n = record.CountConstruction();
    // The count includes the construction just made, so 1 picks out the first object. Registering
    // comes before the listener is fetched, since it is null until then and the first object would
    // go untold.
    if (n == 1)
        record.Register(&meta, "Havrel", functions, 4);
    if (QexUloMlkObjectListener* l = record.GetObjectListener())
        l->onConstruct(object, n);
}

TEST(QexUloMlkTracker, RegistrationFillsTheListenersOnce) {
    static QexUloMlkTracker record;
    const QexMetaClass meta = MakeMeta("TrackedOnce");
    EXPECT_EQ(record.GetObjectListener(), nullptr);
    EXPECT_EQ(record.GetRefListener(), nullptr);
    // A registration without class data is refused and leaves the listeners null, so a proper one
    // can still follow.
    EXPECT_EQ(record.Register(nullptr, "Havrel", {PrintLine}, 4), E_INVALIDARG);
    EXPECT_EQ(record.GetObjectListener(), nullptr);
    EXPECT_EQ(record.Register(&meta, "Havrel", {PrintLine}, 4), S_OK);
    EXPECT_NE(record.GetObjectListener(), nullptr);
    EXPECT_NE(record.GetRefListener(), nullptr);
    QexUloMlkObjectListener* first = record.GetObjectListener();
    // Registering again answers S_FALSE and keeps the same listener, so a pointer fetched earlier
    // stays the current one.
    EXPECT_EQ(record.Register(&meta, "Havrel", {PrintLine}, 4), S_FALSE);
    EXPECT_EQ(record.GetObjectListener(), first);
    QexUloMlkCounters unused;
    EXPECT_FALSE(QexUloMlkTracker::GetCounters("NeverRegistered", unused));
}

TEST(QexUloMlkTracker, CountsPerClassAndReportsTheLiveObjects) {
    static QexUloMlkTracker record;
    const QexMetaClass meta = MakeMeta("TrackedType");
    const QexUloMlkFunctions functions{PrintLine, Describe};
    Tracked part{"Part"}, assembly{"Assembly"}, gone{"Gone"};

    Construct(record, meta, functions, &part);
    Construct(record, meta, functions, &gone);
    Construct(record, meta, functions, &assembly);
    record.GetRefListener()->onRef(&part, 1);
    record.GetRefListener()->onRef(&part, 2);
    record.GetObjectListener()->onDestruct(&gone);
    record.GetObjectListener()->onDestruct(&gone); // told twice: counted once
    Tracked stranger{"Stranger"};
    record.GetObjectListener()->onDestruct(&stranger); // never told as constructed: ignored

    EXPECT_EQ(record.GetCount(), 3u);
    QexUloMlkCounters c;
    ASSERT_TRUE(QexUloMlkTracker::GetCounters("TrackedType", c));
    EXPECT_EQ(c.constructions, 3u);
    EXPECT_EQ(c.destructions, 1u);
    EXPECT_EQ(c.live, 2u);
    EXPECT_EQ(c.referenceEvents, 2u);

    g_printed.clear();
    // A lower bound, because the report covers other registered classes as well; for the same
    // reason the expected lines are searched for in the text instead of being compared with the
    // whole of it.
    EXPECT_GE(QexUloMlkTracker::Report(CapturePrintf), 2);
    char partAddress[32], assemblyAddress[32];
    // The form of %p differs between platforms, so the expected addresses are printed with the
    // same format here.
    std::snprintf(partAddress, sizeof partAddress, "%p", static_cast<const void*>(&part));
    std::snprintf(assemblyAddress, sizeof assemblyAddress, "%p", static_cast<const void*>(&assembly));
    const std::string expected = std::string("TrackedType (Havrel): 2 live of 3 constructed\n") +
                                 "  TrackedType " + partAddress + " TypeName=Part\n" + "  TrackedType " +
                                 assemblyAddress + " TypeName=Assembly\n";
    EXPECT_NE(g_printed.find(expected), std::string::npos) << g_printed;

    // Brings the live count to 0 and also leaves no address of these local objects behind for a
    // later report.
    record.GetObjectListener()->onDestruct(&part);
    record.GetObjectListener()->onDestruct(&assembly);
    g_printed.clear();
    QexUloMlkTracker::Report(CapturePrintf);
    EXPECT_EQ(g_printed.find("TrackedType"), std::string::npos)
        << "a class without live objects is not reported";
}

} // namespace
