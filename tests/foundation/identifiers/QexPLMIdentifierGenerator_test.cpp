/*
 * Checks the text of generated identifiers: the type name, then a counter when asked for, then a
 * session key on PLM1. Cases that depend on a fresh counter or on the harness setting run in a
 * child process and are judged by its exit code and standard error. The others stay in the test
 * process, where they ask for no counter or expect a failure. Instances are added through
 * QexPLMAdapterTesting, and the lookup for a null repository name and the stable form both depend
 * on which of them is connected.
 */
#include "AdapterFixture.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <havrel/QexPLMIdentifierGenerator.h>
#include <qex/QexCheckCapture.h>

namespace {

using G = QexPLMIdentifierGenerator;
using testing::MatchesRegex;

const QexPLMRepositoryName kPLM1("PLM1");
const QexPLMRepositoryName kTST("TST");
constexpr const char kError[] = "ErrorInQexPLMIdentifierGeneratorCreateIdentifier";

QexPLMAdapterTesting::Connection Conn(const char* repository, bool connected = true) {
    QexPLMAdapterTesting::Connection c;
    c.repository = repository;
    c.connected = connected;
    return c;
}

using QexPLMIdentifierGeneratorTest = AdapterFixture;

// The counter and the session key belong to the process: the cases that need them fresh run in a
// process of their own, started anew, and tell what they saw on standard error.
class FreshProcessTest : public AdapterFixture {
protected:
    void SetUp() override {
        AdapterFixture::SetUp();
        // The threadsafe style starts the test program again for the death test instead of only
        // forking, so process-wide state begins from scratch.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

// Makes identifiers with and without the counter, through both forms, and tells what it got.
[[noreturn]] void MakeCountedIdentifiers() {
    QexCheckCapture checks;
    // The preset text shows in the printed line whether a call wrote its output: second must
    // become Part_2, refused must still read "unset".
    QexUnicodeString second("unset");
    QexUnicodeString refused("unset");
    const QexUnicodeString first = G::CreateIdentifier("name", "Part", 1, kTST);
    G::CreateIdentifier("PLM_ExternalID", "Part", second, 1, kTST);
    // A 0 leaves the counter out and does not advance it. The two refused calls for "title" do not
    // advance it either, so third still gets 3.
    const QexUnicodeString plain = G::CreateIdentifier("name", "Part", 0, QexPLMRepositoryName("TSTN8"));
    const QexUnicodeString wrong = G::CreateIdentifier("title", "Part", 1, kTST);
    const HRESULT refusal = G::CreateIdentifier("title", "Part", refused, 1, kTST);
    const QexUnicodeString third = G::CreateIdentifier("name", "Part", 1, QexPLMRepositoryName("PLMxT"));
    std::fprintf(stderr, "[%s %s %s %s %s %s %d]", first.c_str(), second.c_str(), plain.c_str(),
                 wrong.c_str(), refused.c_str(), third.c_str(), refusal == E_INVALIDARG);
    // Ends the child without static destructors or atexit handlers, so the status is 0 whatever
    // they would do.
    std::_Exit(0);
}

// On failure the returning form gives the error text, while the output form gives E_INVALIDARG,
// printed as the final 1, and leaves its output alone.
TEST_F(FreshProcessTest, CounterStartsAtOneAndIsSharedByBothFormsAndAttributes) {
    EXPECT_EXIT(
        MakeCountedIdentifiers(), testing::ExitedWithCode(0),
        testing::HasSubstr("[Part_1 Part_2 Part ErrorInQexPLMIdentifierGeneratorCreateIdentifier unset "
                           "Part_3 1]"));
}

// One child process and its outcome. keyRemoved is true only with the harness on, PLM1 connected
// and the attribute "name" or "PLM_ExternalID".
struct StableCase {
    const char* name;
    bool harness;
    const char* repository;
    const char* attribute;
    bool keyRemoved;
};

class StableIdentifierTest : public FreshProcessTest, public testing::WithParamInterface<StableCase> {};

TEST_P(StableIdentifierTest, SessionKeyComesOutOnlyUnderTheHarnessOnPLM1) {
    // The harness setting is taken at load: the process starts with it or without it.
    if (GetParam().harness)
        setenv("KIP_YKW_TMP", "1", 1);
    else
        unsetenv("KIP_YKW_TMP");
    const StableCase c = GetParam();
    // The identifier is made for kPLM1 in each case, so it carries the key whatever instance is
    // connected; only the retrieval differs. Under HarnessOnPLM1, Part_1_ and 32 hex digits come
    // back as Part_1; under HarnessOtherRepository they come back unchanged.
    EXPECT_EXIT(
        {
            QexPLMAdapterTesting::AddInstance(Conn(c.repository));
            const QexUnicodeString made = G::CreateIdentifier("name", "Part", 1, kPLM1);
            QexUnicodeString stable;
            const HRESULT hr = G::RetrieveStableIdentifier(c.attribute, made, stable);
            std::fprintf(stderr, "[made=%s stable=%s same=%d]", made.c_str(), stable.c_str(), stable == made);
            std::_Exit(hr == S_OK ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        c.keyRemoved ? MatchesRegex(".*\\[made=Part_1_[0-9A-F]{32} stable=Part_1 same=0\\].*")
                     : MatchesRegex(".*\\[made=Part_1_[0-9A-F]{32} stable=Part_1_[0-9A-F]{32} same=1\\].*"));
    // Cleared in the parent, or later child processes would inherit the setting.
    unsetenv("KIP_YKW_TMP");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StableIdentifierTest,
    testing::Values(StableCase{"HarnessOnPLM1", true, "PLM1", "name", true},
                    StableCase{"HarnessExternalId", true, "PLM1", "PLM_ExternalID", true},
                    StableCase{"NoHarness", false, "PLM1", "name", false},
                    StableCase{"HarnessOtherAttribute", true, "PLM1", "title", false},
                    StableCase{"HarnessOtherRepository", true, "TST", "name", false}),
    [](const testing::TestParamInfo<StableCase>& info) { return std::string(info.param.name); });

TEST_F(QexPLMIdentifierGeneratorTest, PLM1IdentifiersEndWithTheOneSessionKey) {
    const std::string first = G::CreateIdentifier("name", "Part", 0, kPLM1).str();
    const std::string second = G::CreateIdentifier("PLM_ExternalID", "Bolt", 0, kPLM1).str();
    EXPECT_THAT(first, MatchesRegex("Part_[0-9A-F]{32}"));
    EXPECT_THAT(second, MatchesRegex("Bolt_[0-9A-F]{32}"));
    // Both type names have four letters, so substr(4) leaves the underscore and the key, which
    // must agree although type and attribute differ.
    EXPECT_EQ(first.substr(4), second.substr(4));

    QexCheckCapture checks;
    // A second key is refused with one failed check, and the old one stays in force: the same call
    // gives first again.
    G::Init("another key");
    EXPECT_EQ(checks.Failed().size(), 1u);
    EXPECT_EQ(G::CreateIdentifier("name", "Part", 0, kPLM1).str(), first);
}

TEST_F(QexPLMIdentifierGeneratorTest, NullRepositoryStandsForTheOnlyConnectedInstance) {
    struct Case {
        std::vector<QexPLMAdapterTesting::Connection> instances;
        const char* expected; // regular expression of the text form
    };
    // Unconnected instances do not count, so PLM1 beside TSTN8 adds no key. No connected instance,
    // two of them, or a single JUX give the error text.
    const Case cases[] = {
        {{Conn("TSTN8"), Conn("PLM1", false)}, "Part"},
        {{Conn("PLM1")}, "Part_[0-9A-F]{32}"},
        {{}, kError},
        {{Conn("TST"), Conn("PLM1")}, kError},
        {{Conn("JUX")}, kError},
    };
    for (const Case& c : cases) {
        // Without this the instances of earlier rows would add up, and a row meant to have one
        // connection would have several.
        QexPLMAdapterTesting::Reset();
        for (const auto& instance : c.instances)
            QexPLMAdapterTesting::AddInstance(instance);
        QexCheckCapture checks;
        EXPECT_THAT(G::CreateIdentifier("name", "Part", 0, QexPLMRepositoryName::Null).str(),
                    MatchesRegex(c.expected))
            << c.expected;
    }
}

TEST_F(QexPLMIdentifierGeneratorTest, FailuresLeaveTheOutputAsItWas) {
    struct Case {
        const char* attribute;
        QexPLMRepositoryName repository;
        HRESULT expected;
    };
    // The null name fails here because no instance has been added that it could stand for.
    for (const Case& c :
         {Case{"title", kTST, E_INVALIDARG}, Case{"name", QexPLMRepositoryName("JUX"), E_FAIL},
          Case{"name", QexPLMRepositoryName::Null, E_FAIL}}) {
        QexUnicodeString out("kept");
        EXPECT_EQ(G::CreateIdentifier(c.attribute, "Part", out, 1, c.repository), c.expected) << c.attribute;
        EXPECT_EQ(out, "kept");
    }
}

TEST_F(QexPLMIdentifierGeneratorTest, ConnectedProviderNeedsExactlyOneConnectedInstance) {
    QexPLMRepositoryName repository("kept");
    EXPECT_EQ(G::GetConnectedProvider(repository), E_FAIL);
    QexPLMAdapterTesting::AddInstance(Conn("HQM1"));
    QexPLMAdapterTesting::AddInstance(Conn("PLM1", false));
    EXPECT_EQ(G::GetConnectedProvider(repository), S_OK);
    EXPECT_EQ(repository, QexPLMRepositoryName("HQM1"));
    // The code of a failing GetType is passed on as it is, and the reference to the instance must
    // be given back on that path too.
    QexPLMAdapterTesting::Fail("Instance#1.GetType", E_NOTIMPL);
    EXPECT_EQ(G::GetConnectedProvider(repository), E_NOTIMPL);
    EXPECT_EQ(QexPLMAdapterTesting::InstanceReferences(1), 0u);

    QexPLMAdapterTesting::Reset();
    // An empty place makes the lookup fail even though one instance is connected. The output keeps
    // HQM1 from the earlier success.
    QexPLMAdapterTesting::AddEmptyPlace();
    QexPLMAdapterTesting::AddInstance(Conn("TST"));
    EXPECT_EQ(G::GetConnectedProvider(repository), E_FAIL);
    EXPECT_EQ(repository, QexPLMRepositoryName("HQM1"));
}

TEST_F(QexPLMIdentifierGeneratorTest, StableIdentifierWithoutASingleConnectionIsAFailure) {
    QexUnicodeString stable("stale");
    EXPECT_EQ(G::RetrieveStableIdentifier("name", "Part_1", stable), E_FAIL);
    // Unlike CreateIdentifier, this call writes its output on failure: the stale text gives way to
    // the identifier as it was passed in.
    EXPECT_EQ(stable, "Part_1");
}

} // namespace
