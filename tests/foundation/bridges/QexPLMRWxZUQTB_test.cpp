/*
 * Exercises the bridge classes that fetch tools from the implementation library by entry name:
 * what they hand out, what they keep and when they look again. Each test first points
 * QexFunctionRegistry at a library directory or registers entries of its own, because the child
 * process begins with that setup. The scenario then calls the bridges in the child, while
 * QexCheckCapture collects the checks that fail and Lookups tells how often an entry was searched
 * for. Only the child's exit code comes back to the parent test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <havrel/QexIPLMBasicAttributes.h>
#include <havrel/QexIPLMNLVInputHelperFactoryWrite.h>
#include <havrel/QexIPLMNLVInputHelperRead.h>
#include <havrel/QexIPLMRWxZUQ.h>
#include <havrel/QexIPLMVersioningNLVService.h>
#include <havrel/QexPLMRWxZUQTB.h>
#include <havrel/QexPLMxDicCstDefTB.h>
#include <havrel/QexPLMxImplLibrary.h>
#include <havrel/QexPLMxNLVInputHelperTBRead.h>
#include <havrel/QexPLMxNLVInputHelperTBWrite.h>
#include <havrel/QexPLMxVersioningNLVServiceTB.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexFunctionRegistry.h>
#include <qex/QexUloJsonObject.h>
#include <qex/QexUloKeyString.h>

namespace {

using QexPLMxImplLibrary::Name;

// Where the implementation library is looked for: with every entry, with none, or not there at all.
std::string Directory(const char* which) {
    return std::string(QEX_BRIDGE_LIBRARIES) + "/" + which;
}

// The count belongs to an entry name, not to a bridge, so two call forms that search for the same
// entry add up to one number.
int Lookups(const char* entry) {
    return QexFunctionRegistry::LookupCount(Name, entry);
}

// Ends a child process: the failures it saw go to standard error, where the parent shows them.
[[noreturn]] void EndChild() {
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    // Failures recorded in the child do not enter the parent's own test result, so their text has
    // to be written out here before the process ends.
    for (int i = 0; i < result->total_part_count(); ++i) {
        const testing::TestPartResult& part = result->GetTestPartResult(i);
        std::fprintf(stderr, "%s:%d: %s\n", part.file_name(), part.line_number(), part.message());
    }
    // Leaves without static destructors, atexit handlers or the rest of the test runner, so the
    // child cannot go on to the tests that follow this one.
    std::_Exit(testing::Test::HasFailure() ? 1 : 0);
}

// The bridges keep what they found for the life of the process, so each case runs in a child process
// of its own, started from a parent that never used them.
void InChildProcess(void (*scenario)()) {
    // A failed ASSERT returns only from the scenario, which is a function of its own, so EndChild
    // still runs and turns the failure into exit code 1.
    EXPECT_EXIT(
        {
            scenario();
            EndChild();
        },
        testing::ExitedWithCode(0), "");
}

// The registry's counts and directory outlive a single test. The counts are reset before each test
// because the scenarios assert exact numbers, and the directory a test has set is replaced after
// it.
class BridgeTest : public testing::Test {
protected:
    void SetUp() override { QexFunctionRegistry::ResetCounts(); }
    void TearDown() override { QexFunctionRegistry::SetLibraryDirectory(""); }
};

TEST_F(BridgeTest, ReferenceBridgesKeepTheToolsFoundOnce) {
    QexFunctionRegistry::SetLibraryDirectory(Directory("full"));
    InChildProcess([] {
        QexCheckCapture checks;
        QexIPLMRWxZUQ& tools = QexPLMRWxZUQTB::GetToolsFactory();
        QexUnicodeString select, size, isSet;
        EXPECT_EQ(tools.GetSelectNames(nullptr, "Name", select, size, isSet), S_OK);
        // The test library's tools copy the attribute name into the select text, so getting "Name"
        // back shows that the call reached them.
        EXPECT_EQ(select, "Name");
        EXPECT_EQ(&QexPLMRWxZUQTB::GetToolsFactory(), &tools);
        // Two calls of the bridge, one search: the second call was answered from what the first
        // one kept.
        EXPECT_EQ(Lookups("GetPLMRWxZUQBuilderTools"), 1);

        QexIPLMBasicAttributes& basics = QexPLMxDicCstDefTB::GetToolsFactory();
        EXPECT_TRUE(basics.IsBasicAttribute(nullptr, QexUloKeyString("physicalid")));
        EXPECT_FALSE(basics.IsBasicAttribute(nullptr, QexUloKeyString("title")));
        EXPECT_EQ(&QexPLMxDicCstDefTB::GetToolsFactory(), &basics);
        EXPECT_EQ(Lookups("CreateQexPLMxBasicAttributes"), 1);
        EXPECT_TRUE(checks.Failed().empty());
    });
}

// The parameter is the directory to search: "none" has no library and "empty" has one without the
// entries. Callers must see the same behaviour in both cases, so every test of this class runs for
// both.
class MissingLibraryTest : public BridgeTest, public testing::WithParamInterface<const char*> {};

// A reference bridge has no null to return, so a failed lookup yields fallback tools whose methods
// fail. That result is not kept, which is why a later call can still succeed.
TEST_P(MissingLibraryTest, ReferenceBridgesGiveToolsThatFailAndLookAgain) {
    QexFunctionRegistry::SetLibraryDirectory(Directory(GetParam()));
    InChildProcess([] {
        QexCheckCapture checks;
        QexIPLMRWxZUQ& tools = QexPLMRWxZUQTB::GetToolsFactory();
        EXPECT_EQ(checks.Failed().size(), 1u);
        QexUnicodeString select, size, isSet;
        EXPECT_EQ(tools.GetSelectNames(nullptr, "Name", select, size, isSet), E_FAIL);
        // One failed check came from the lookup and a second one from the call on the fallback
        // tools.
        EXPECT_EQ(checks.Failed().size(), 2u);

        QexIPLMBasicAttributes& basics = QexPLMxDicCstDefTB::GetToolsFactory();
        EXPECT_FALSE(basics.IsBasicAttribute(nullptr, QexUloKeyString("physicalid")));
        // The other bridge adds its own two, one for the lookup and one for the call, so 2 becomes
        // 4.
        EXPECT_EQ(checks.Failed().size(), 4u);
        // The last failed check must carry the file of this bridge, so that a report tells which
        // of the bridges had no tools.
        EXPECT_NE(checks.Failed().back().file.find("QexPLMxDicCstDefTB"), std::string::npos);

        // Once the library is there, the next call finds it.
        QexFunctionRegistry::SetLibraryDirectory(Directory("full"));
        QexIPLMRWxZUQ& found = QexPLMRWxZUQTB::GetToolsFactory();
        EXPECT_NE(&found, &tools);
        EXPECT_EQ(found.GetSelectNames(nullptr, "Name", select, size, isSet), S_OK);
        // One search for the call that failed and one for the call that found the library.
        EXPECT_EQ(Lookups("GetPLMRWxZUQBuilderTools"), 2);
    });
}

// Pointer bridges keep the outcome of their first lookup even when it failed, unlike the reference
// bridges: they go on returning null and report a failed check at each call.
TEST_P(MissingLibraryTest, PointerBridgesGiveNullAndLookOnlyOnce) {
    QexFunctionRegistry::SetLibraryDirectory(Directory(GetParam()));
    InChildProcess([] {
        QexCheckCapture checks;
        const QexUloKeyString key("request");
        for (int call = 1; call <= 2; ++call) {
            EXPECT_EQ(QexPLMxNLVInputHelperTBRead::GetToolsFactory(key), nullptr);
            // The cast selects the form that copies a helper instead of the one that takes a key.
            EXPECT_EQ(QexPLMxNLVInputHelperTBRead::GetToolsFactory(
                          static_cast<QexIPLMNLVInputHelperRead*>(nullptr)),
                      nullptr);
            EXPECT_EQ(QexPLMxNLVInputHelperTBWrite::GetToolsFactory(key), nullptr);
            EXPECT_EQ(QexPLMxVersioningNLVServiceTB::GetToolsFactory(), nullptr);
            // Each of the four calls fails one check, so the total is 4 after the first round and
            // 8 after the second, although the second round searches for nothing.
            EXPECT_EQ(checks.Failed().size(), 4u * static_cast<unsigned>(call));
        }
        // Even once the library is there: the lookup is not tried again.
        QexFunctionRegistry::SetLibraryDirectory(Directory("full"));
        EXPECT_EQ(QexPLMxVersioningNLVServiceTB::GetToolsFactory(), nullptr);
        EXPECT_EQ(Lookups("GetPLMxNLVInputHelperBuilderToolsRead"), 2); // one slot per form
        EXPECT_EQ(Lookups("GetPLMxNLVInputHelperBuilderToolsWrite"), 1);
        EXPECT_EQ(Lookups("GetPLMVersioningNLVServiceBuilderToolsWrite"), 1);
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingLibraryTest, testing::Values("none", "empty"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "none" ? "LibraryAbsent" : "EntriesAbsent";
                         });

// Entries that are there but give no tools.
void GiveNoTools(void**) {}
QexIPLMBasicAttributes* CreateNoBasicAttributes() {
    return nullptr;
}

// What a reference bridge remembers is that the entry was found, not that it gave tools. An entry
// that leaves its slot unfilled or returns null is therefore not searched for again, but the
// caller still gets tools that fail.
TEST_F(BridgeTest, ReferenceBridgesKeepAnEntryFoundEvenWhenItGaveNoTools) {
    // With no library in this directory, only the entries registered below can be found.
    QexFunctionRegistry::SetLibraryDirectory(Directory("none"));
    QexFunctionRegistry::Register(Name, "GetPLMRWxZUQBuilderTools", reinterpret_cast<void*>(&GiveNoTools));
    QexFunctionRegistry::Register(Name, "CreateQexPLMxBasicAttributes",
                                  reinterpret_cast<void*>(&CreateNoBasicAttributes));
    InChildProcess([] {
        QexCheckCapture checks;
        for (int call = 1; call <= 2; ++call) {
            QexUnicodeString select, size, isSet;
            EXPECT_EQ(QexPLMRWxZUQTB::GetToolsFactory().GetSelectNames(nullptr, "Name", select, size, isSet),
                      E_FAIL);
            EXPECT_FALSE(
                QexPLMxDicCstDefTB::GetToolsFactory().IsBasicAttribute(nullptr, QexUloKeyString("x")));
            // Two bridges, each used once, add four failed checks per round: 4, then 8. The second
            // round reports again even though the lookup counts below stay at 1.
            EXPECT_EQ(checks.Failed().size(), 4u * static_cast<unsigned>(call));
        }
        EXPECT_EQ(Lookups("GetPLMRWxZUQBuilderTools"), 1);
        EXPECT_EQ(Lookups("CreateQexPLMxBasicAttributes"), 1);
    });
    // The registration was made in the parent and survives the child, so it is taken out here
    // before another test searches for these names.
    QexFunctionRegistry::Remove(Name, "GetPLMRWxZUQBuilderTools");
    QexFunctionRegistry::Remove(Name, "CreateQexPLMxBasicAttributes");
}

// Gives "none" for a null helper, a failing GetJson or a body without the member. The conditions
// run in this order, so a null helper is never dereferenced.
std::string OriginOf(const QexIPLMNLVInputHelperRead* helper) {
    QexUloJsonObject body;
    QexUnicodeString origin;
    if (!helper || FAILED(helper->GetJson(body)) || FAILED(body.GetString("origin", origin)))
        return "none";
    return origin.str();
}

// A write factory of the test's own, entered in the runtime's in-process registry: the write builders are
// the client library's, so it hands out a marker that the test recognises, never used as a builder.
int theWriteMarker;
// Holds the key of the latest CreateHelper call, so the test can tell that the bridge passed it on
// unchanged.
QexUloKeyString theWriteKey;

class WriteFactory : public QexIPLMNLVInputHelperFactoryWrite {
public:
    QexIPLMNLVInputHelperWrite* CreateHelper(const QexUloKeyString& iRequestKey) override {
        theWriteKey = iRequestKey;
        return reinterpret_cast<QexIPLMNLVInputHelperWrite*>(&theWriteMarker);
    }
};

void GetWriteTools(void** oSlot) {
    // The factory is static because the bridge keeps the pointer after this call returns. It is
    // converted to its interface before it becomes a void*, since the reader of the slot can only
    // cast back to that same type.
    static WriteFactory factory;
    *oSlot = static_cast<QexIPLMNLVInputHelperFactoryWrite*>(&factory);
}

TEST_F(BridgeTest, WriteBridgeHandsOutWhatItsFactoryMakes) {
    QexFunctionRegistry::SetLibraryDirectory(Directory("none"));
    QexFunctionRegistry::Register(Name, "GetPLMxNLVInputHelperBuilderToolsWrite",
                                  reinterpret_cast<void*>(&GetWriteTools));
    InChildProcess([] {
        QexCheckCapture checks;
        for (const char* key : {"save", "branch"}) {
            // The result is compared by address and not put into a unique_ptr as the read helpers
            // are: it points to an int that must not be deleted.
            EXPECT_EQ(QexPLMxNLVInputHelperTBWrite::GetToolsFactory(QexUloKeyString(key)),
                      reinterpret_cast<QexIPLMNLVInputHelperWrite*>(&theWriteMarker));
            EXPECT_EQ(theWriteKey, QexUloKeyString(key));
        }
        EXPECT_EQ(Lookups("GetPLMxNLVInputHelperBuilderToolsWrite"), 1);
        EXPECT_TRUE(checks.Failed().empty());
    });
    QexFunctionRegistry::Remove(Name, "GetPLMxNLVInputHelperBuilderToolsWrite");
}

// Read helpers and services are new objects that the caller owns, hence the unique_ptr around each
// result. Only the factories behind them are kept between calls.
TEST_F(BridgeTest, PointerBridgesHandOutNewObjectsOfTheFactories) {
    QexFunctionRegistry::SetLibraryDirectory(Directory("full"));
    InChildProcess([] {
        QexCheckCapture checks;
        const std::unique_ptr<QexIPLMNLVInputHelperRead> made(
            QexPLMxNLVInputHelperTBRead::GetToolsFactory(QexUloKeyString("history")));
        EXPECT_EQ(OriginOf(made.get()), "made for history");
        const std::unique_ptr<QexIPLMNLVInputHelperRead> copied(
            QexPLMxNLVInputHelperTBRead::GetToolsFactory(made.get()));
        EXPECT_EQ(OriginOf(copied.get()), "copy");
        const std::unique_ptr<QexIPLMNLVInputHelperRead> again(
            QexPLMxNLVInputHelperTBRead::GetToolsFactory(QexUloKeyString("graph")));
        EXPECT_EQ(OriginOf(again.get()), "made for graph");
        // The first helper is still alive here, so its address cannot have been reused and
        // different addresses mean different objects.
        EXPECT_NE(again.get(), made.get());

        const std::unique_ptr<QexIPLMVersioningNLVService> service(
            QexPLMxVersioningNLVServiceTB::GetToolsFactory());
        // The service is dereferenced next, so a null has to end the scenario here.
        ASSERT_NE(service, nullptr);
        QexUloJsonObject answer;
        EXPECT_EQ(service->ReadGraph(QexUloJsonObject(), answer), S_OK);
        EXPECT_TRUE(answer.HasMember("origin"));
        const std::unique_ptr<QexIPLMVersioningNLVService> second(
            QexPLMxVersioningNLVServiceTB::GetToolsFactory());
        EXPECT_NE(second, nullptr);

        // The form that takes a key and the form that copies each keep their own slot, so three
        // calls make two searches.
        EXPECT_EQ(Lookups("GetPLMxNLVInputHelperBuilderToolsRead"), 2);
        EXPECT_EQ(Lookups("GetPLMVersioningNLVServiceBuilderToolsWrite"), 1);
        EXPECT_TRUE(checks.Failed().empty());
    });
}

} // namespace
