/*
 * Checks how the static calls of QexPLMConnectionTools, their private counterpart and the
 * connect/disconnect cycle answer for a set of simulated connections. A test describes connections
 * with Conn, registers them as instances or providers, then compares return codes, output values,
 * traces, failed checks and the call log. Instances are numbered from 1 in order of registration,
 * and these numbers select both the reference counts and failure points such as
 * Instance#1.Connect. Registrations add up within a test, so a loop that registers connections
 * calls Reset first.
 */
#include "AdapterFixture.h"

#include <string>
#include <vector>

#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexIPLMCompConnectionService.h>
#include <havrel/QexIPLMCompContentMngtInstance.h>
#include <havrel/QexIPLMProviderDesc.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMConnectDisconnectSpecific.h>
#include <havrel/QexPLMConnectionParameters.h>
#include <havrel/QexPLMConnectionTools.h>
#include <havrel/QexPLMConnectionToolsPrivate.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexIVDUnicodeStringHTab.h>
#include <qex/QexTraceCapture.h>

namespace {

using T = QexPLMConnectionTools;
using QexPLMAdapterTesting::AddInstance;
using QexPLMAdapterTesting::AddProvider;
using QexPLMAdapterTesting::Calls;
using QexPLMAdapterTesting::Parameters;

const QexPLMRepositoryName kPLM1("PLM1");

// Only builds the description; nothing is registered until it goes to AddInstance or AddProvider.
// Leaving out the parameters means an empty set, which is not the same as a connection without
// parameters: that one needs hasParameters set to false afterwards.
QexPLMAdapterTesting::Connection Conn(const char* repository, bool connected, Parameters parameters = {}) {
    QexPLMAdapterTesting::Connection c;
    c.repository = repository;
    c.connected = connected;
    c.parameters = std::move(parameters);
    return c;
}

// Keeps the order and the duplicates of the list, so comparing with a vector also checks the order
// in which instances were listed.
std::vector<std::string> RepositoriesOf(const QexUloList<QexIPLMCompConnectionInstance>& instances) {
    std::vector<std::string> names;
    for (QexIPLMCompConnectionInstance* instance : instances) {
        QexPLMRepositoryName name;
        instance->GetType(&name);
        names.push_back(name.str());
    }
    return names;
}

using QexPLMConnectionToolsTest = AdapterFixture;

TEST_F(QexPLMConnectionToolsTest, ConnectedInstancesOfARepositoryOrOfAll) {
    AddInstance(Conn("PLM1", true));
    AddInstance(Conn("JUX", true));
    AddInstance(Conn("PLM1", false));
    AddInstance(Conn("TST", true));
    struct Case {
        QexPLMRepositoryName asked;
        std::vector<std::string> expected;
    };
    // The null name and the empty name both mean no filter. A repository that nobody registered is
    // no error: HQM1 gives S_OK and an empty list. The disconnected second PLM1 instance never
    // shows up, so asking for PLM1 gives one entry, not two.
    for (const Case& c : {Case{QexPLMRepositoryName::Null, {"PLM1", "JUX", "TST"}},
                          Case{QexPLMRepositoryName(""), {"PLM1", "JUX", "TST"}}, Case{kPLM1, {"PLM1"}},
                          Case{QexPLMRepositoryName("HQM1"), {}}}) {
        // Declared inside the loop because a list that already holds entries is refused, and
        // because its end of scope must give back the references before the counts are read below.
        QexUloList<QexIPLMCompConnectionInstance> instances;
        EXPECT_EQ(T::ListOfConnectedProviderInst(c.asked, instances), S_OK) << c.asked.str();
        EXPECT_EQ(RepositoriesOf(instances), c.expected) << c.asked.str();
    }
    // Covers instance 3 as well, which is disconnected: passing over an instance must not leave a
    // reference on it.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(QexPLMAdapterTesting::InstanceReferences(i), 0u) << i;
}

TEST_F(QexPLMConnectionToolsTest, ListsNotEmptyOnEntryAreRefusedAndLeftAsTheyAre) {
    AddInstance(Conn("PLM1", true));
    AddProvider(Conn("PLM1", true));
    QexUloList<QexIPLMCompConnectionInstance> instances;
    ASSERT_EQ(T::ListOfConnectedProviderInst(kPLM1, instances), S_OK);
    QexUloList<QexIPLMProviderDesc> providers;
    ASSERT_EQ(T::ListOfConnectedProviderDesc(kPLM1, providers), S_OK);
    QexUloList<QexIPLMCompContentMngtInstance> contents;
    ASSERT_EQ(T::ListOfConnectedContentMngtInstance(contents), S_OK);

    // From here on the three lists hold one entry each from the calls above. The refusal must come
    // before any change: sizes still at 1 show that the lists were neither cleared nor appended
    // to.
    QexCheckCapture checks;
    EXPECT_EQ(T::ListOfConnectedProviderInst(kPLM1, instances), E_INVALIDARG);
    EXPECT_EQ(T::ListOfConnectedProviderDesc(kPLM1, providers), E_INVALIDARG);
    EXPECT_EQ(T::ListOfConnectedContentMngtInstance(contents), E_INVALIDARG);
    EXPECT_EQ(instances.Size(), 1);
    EXPECT_EQ(providers.Size(), 1);
    EXPECT_EQ(contents.Size(), 1);
}

// Two connected instances of one repository are ambiguous, and the calls settle this differently.
// IsConnectedTo answers 0 and GetDatabaseId gives an empty text, while the content and the address
// come from the instance registered first.
TEST_F(QexPLMConnectionToolsTest, TwoConnectedInstancesOfOneRepository) {
    AddInstance(Conn("PLM1", true,
                     {{"PhysRepo.Id", "first-db"},
                      {"Environment.ServerProtocol", "https"},
                      {"Environment.ServerName", "first"},
                      {"Environment.ServerPort", "443"},
                      {"Environment.URI", "root"}}));
    AddInstance(Conn("PLM1", true, {{"PhysRepo.Id", "second-db"}}));
    QexTraceCapture traces;

    EXPECT_EQ(T::IsConnectedTo(kPLM1), 0);
    QexIPLMCompContentMngtInstance* content = nullptr;
    // S_FALSE is still a success code, so a caller testing with SUCCEEDED gets a usable pointer
    // and has to compare with S_OK to notice the ambiguity.
    EXPECT_EQ(T::GetConnectedContentMngtInstance(content), S_FALSE);
    ASSERT_NE(content, nullptr);
    content->Release();
    EXPECT_EQ(T::GetDatabaseId(kPLM1), "");
    QexUnicodeString url;
    EXPECT_EQ(T::GetDovraneUrl(url), S_OK);
    // Protocol, "://", server, ":", port, "/" and URI, in that order. The second instance has none
    // of these parameters, so the text also proves which instance was read.
    EXPECT_EQ(url, "https://first:443/root");

    const auto records = traces.XmlTraces();
    // Four calls met the ambiguity, but a single record is expected: the content call is the one
    // that reports it. The assertion also guards the indexing below.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].topic, "Connect");
    EXPECT_EQ(records[0].level, "Warning");
    EXPECT_EQ(records[0].component, "PLMAdapter");
    EXPECT_EQ(records[0].text,
              "QexPLMConnectionTools::GetConnectedContentMngtInstance - More than one connected "
              "instance first instance is retrieved. Connected instances: 2");
}

// The disconnected instance comes first on purpose of order: it must neither count towards the
// ambiguity nor supply its "closed-db" in place of "db".
TEST_F(QexPLMConnectionToolsTest, OneConnectedInstanceGivesItsDatabaseAndContent) {
    AddInstance(Conn("PLM1", false, {{"PhysRepo.Id", "closed-db"}}));
    AddInstance(Conn("PLM1", true, {{"PhysRepo.Id", "db"}}));
    EXPECT_EQ(T::IsConnectedTo(kPLM1), 1);
    EXPECT_EQ(T::GetDatabaseId(kPLM1), "db");
    QexIPLMCompContentMngtInstance* content = nullptr;
    EXPECT_EQ(T::GetConnectedContentMngtInstance(content), S_OK);
    ASSERT_NE(content, nullptr);
    // The caller owns a reference on the returned content. Once it is released, the count of
    // instance 2 is back to 0, so the lookup itself kept nothing.
    content->Release();
    EXPECT_EQ(QexPLMAdapterTesting::InstanceReferences(2), 0u);
}

// Missing parts become empty texts while the separators stay, which gives "" "://" "" ":" "" "/"
// "". The call still returns S_OK and replaces the old value; the four missing parts together
// cause one failed check, not four.
TEST_F(QexPLMConnectionToolsTest, AddressWithEveryPartAbsentIsOnlySeparators) {
    AddInstance(Conn("PLM1", true));
    QexCheckCapture checks;
    QexUnicodeString url("stale");
    EXPECT_EQ(T::GetDovraneUrl(url), S_OK);
    EXPECT_EQ(url, "://:/");
    EXPECT_EQ(checks.Failed().size(), 1u);
}

TEST_F(QexPLMConnectionToolsTest, AddressNeedsAConnectedInstanceWithParameters) {
    QexCheckCapture checks;
    QexUnicodeString url("stale");
    // Without any instance the output is cleared as well as the call failing, so "stale" does not
    // survive.
    EXPECT_EQ(T::GetDovraneUrl(url), E_UNEXPECTED);
    EXPECT_EQ(url, "");
    QexPLMAdapterTesting::Connection bare = Conn("PLM1", true);
    // A connected instance that has no parameter set at all fails, unlike one whose set is merely
    // empty, which gives the bare separators in the test above.
    bare.hasParameters = false;
    AddInstance(bare);
    EXPECT_EQ(T::GetDovraneUrl(url), E_UNEXPECTED);
}

TEST_F(QexPLMConnectionToolsTest, SecurityContextOfTheOnlyConnectedInstance) {
    struct Case {
        const char* repository;
        Parameters parameters;
        HRESULT expected;
        const char* context;
    };
    // For PLM1 an absent context and an empty one are the same error. TST may lack a context: it
    // gives S_OK with an empty text.
    const Case cases[] = {
        {"PLM1", {{"Security.Context", "R.O.P"}}, S_OK, "R.O.P"},
        {"PLM1", {{"Security.Context", ""}}, E_UNEXPECTED, ""},
        {"PLM1", {}, E_UNEXPECTED, ""},
        {"TST", {}, S_OK, ""},
    };
    for (const Case& c : cases) {
        // Clears the instance of the previous case; two connected ones would make the call fail,
        // as the end of this test shows.
        QexPLMAdapterTesting::Reset();
        AddInstance(Conn(c.repository, true, c.parameters));
        QexCheckCapture checks;
        QexUnicodeString context;
        EXPECT_EQ(T::GetSecurityContext(QexPLMRepositoryName(c.repository), context), c.expected)
            << c.repository;
        EXPECT_EQ(context, c.context);
    }
    QexCheckCapture checks;
    QexUnicodeString context;
    // The TST instance of the last case is still registered, since Reset runs at the start of a
    // pass. This one makes two, and the call that gave S_OK for a single TST instance now fails.
    AddInstance(Conn("TST", true));
    EXPECT_EQ(T::GetSecurityContext(QexPLMRepositoryName("TST"), context), E_UNEXPECTED);
}

TEST_F(QexPLMConnectionToolsTest, SecurityContextWithAndWithoutItsUuid) {
    struct Case {
        const char* uuid;
        const char* joined;
    };
    // The bar is written only when there is a UUID: "C" and "U" give "C|U", while "C" and "" give
    // "C" without a trailing bar. The call with separate outputs reports the empty UUID as it is.
    for (const Case& c : {Case{"U", "C|U"}, Case{"", "C"}}) {
        QexPLMAdapterTesting::Reset();
        AddProvider(Conn("PLM1", true, {{"Security.Context", "C"}, {"SECURITY_CONTEXT_UUID", c.uuid}}));
        // A connected provider of another repository must not disturb the answer for PLM1,
        // although the call accepts just one connected provider of the repository asked for.
        AddProvider(Conn("TST", true));
        QexUnicodeString text("stale");
        EXPECT_EQ(T::GetSecurityContextWithUuid(kPLM1, text), S_OK);
        EXPECT_EQ(text, c.joined);
        QexUnicodeString context, uuid;
        EXPECT_EQ(T::GetSecurityContextAndUuid(kPLM1, context, uuid), S_OK);
        EXPECT_EQ(context, "C");
        EXPECT_EQ(uuid, c.uuid);
    }
}

TEST_F(QexPLMConnectionToolsTest, SecurityContextNeedsExactlyOneConnectedProvider) {
    QexCheckCapture checks;
    QexUnicodeString text("stale"), context("stale"), uuid("stale");
    EXPECT_EQ(T::GetSecurityContextWithUuid(QexPLMRepositoryName::Null, text), E_UNEXPECTED);
    AddProvider(Conn("PLM1", false, {{"Security.Context", "C"}}));
    // A provider that exists but is disconnected is no error: the calls succeed and clear the old
    // text and context.
    EXPECT_EQ(T::GetSecurityContextWithUuid(kPLM1, text), S_OK);
    EXPECT_EQ(T::GetSecurityContextAndUuid(kPLM1, context, uuid), S_OK);
    EXPECT_EQ(text, "");
    EXPECT_EQ(context, "");
    AddProvider(Conn("PLM1", true, {{"Security.Context", "C"}}));
    // Now two PLM1 providers are connected, besides the disconnected one. There is no falling back
    // on the first, as GetConnectedProviderDesc does; a security context is not picked among
    // several.
    AddProvider(Conn("PLM1", true, {{"Security.Context", "D"}}));
    EXPECT_EQ(T::GetSecurityContextWithUuid(kPLM1, text), E_FAIL);
    EXPECT_EQ(T::GetSecurityContextAndUuid(kPLM1, context, uuid), E_FAIL);
}

TEST_F(QexPLMConnectionToolsTest, SecurityInfosOfTheConnectedProvider) {
    AddProvider(Conn("PLM1", true,
                     {{"Authentification.User", "ann"},
                      {"Security.Context", "Designer"},
                      {"SECURITY_CONTEXT_UUID", "42"},
                      {"cur_role", "Designer"}}));
    // No organization is among the parameters, so "kept" must come back unchanged: an absent
    // parameter leaves the caller's variable alone. A caller that reuses its variables therefore
    // has to clear them first.
    QexUnicodeString user, context, uuid, role, organization("kept"), project;
    EXPECT_EQ(T::GetSecurityInfos(kPLM1, user, context, uuid, role, organization, project), S_OK);
    EXPECT_EQ(user, "ann");
    EXPECT_EQ(context, "Designer");
    EXPECT_EQ(uuid, "42");
    EXPECT_EQ(role, "Designer");
    EXPECT_EQ(organization, "kept");
}

TEST_F(QexPLMConnectionToolsTest, SetSecurityInfosKeepsTheUserOfTheTable) {
    struct Case {
        const char* held;
        HRESULT expected;
        const char* context;
    };
    // An empty table takes the given user, and a table already holding "ann" accepts "ann". With
    // "bob" the call is refused before the context is written, so the table still gives an empty
    // text for it.
    for (const Case& c :
         {Case{"", S_OK, "R.O.P"}, Case{"ann", S_OK, "R.O.P"}, Case{"bob", E_UNEXPECTED, ""}}) {
        QexIVDUnicodeStringHTab table;
        if (*c.held)
            table.Put("Authentification.User", c.held);
        QexCheckCapture checks;
        EXPECT_EQ(T::SetSecurityInfos("ann", "R.O.P", "uuid", "R", "O", "P", table), c.expected) << c.held;
        EXPECT_EQ(table.Get("Security.Context"), c.context);
        // A user already in the table is never replaced, not even on refusal; "ann" is written
        // when the table held none.
        EXPECT_EQ(table.Get("Authentification.User"), *c.held ? c.held : "ann");
        if (c.expected == S_OK) {
            EXPECT_EQ(table.Get("SECURITY_CONTEXT_UUID"), "uuid");
            EXPECT_EQ(table.Get("cur_role"), "R");
            EXPECT_EQ(table.Get("cur_org"), "O");
            EXPECT_EQ(table.Get("cur_prj"), "P");
        }
    }
}

TEST_F(QexPLMConnectionToolsTest, TenantOfTheOnlyPLM1Instance) {
    struct Case {
        const char* name;
        QexPLMAdapterTesting::Connection instance;
        const char* tenant;
        unsigned char connectedToCloud;
    };
    // "OnPremise", an empty value and an absent one all mean no tenant. The disconnected case
    // separates the two cloud questions: the tenant is still R1132 and IsOnCloud answers 1, but
    // IsConnectedToCloud answers 0. An instance of another repository gives no tenant even with
    // the parameter set.
    const Case cases[] = {
        {"cloud", Conn("PLM1", true, {{"OnlineInstance", "R1132"}}), "R1132", 1},
        {"on premise", Conn("PLM1", true, {{"OnlineInstance", "OnPremise"}}), "", 0},
        {"empty", Conn("PLM1", true, {{"OnlineInstance", ""}}), "", 0},
        {"absent", Conn("PLM1", true), "", 0},
        {"disconnected", Conn("PLM1", false, {{"OnlineInstance", "R1132"}}), "R1132", 0},
        {"not PLM1", Conn("TST", true, {{"OnlineInstance", "R1132"}}), "", 0},
    };
    for (const Case& c : cases) {
        QexPLMAdapterTesting::Reset();
        AddInstance(c.instance);
        EXPECT_EQ(T::GetTenant(QexPLMRepositoryName::Null), c.tenant) << c.name;
        EXPECT_EQ(T::IsOnCloud(QexPLMRepositoryName::Null), *c.tenant ? 1 : 0) << c.name;
        EXPECT_EQ(T::IsConnectedToCloud(QexPLMRepositoryName::Null), c.connectedToCloud) << c.name;
    }
    // The TST instance of the last case is still there, so this makes two instances of which one
    // is PLM1. The tenant is empty all the same: with the null name, the other repository counts
    // too.
    AddInstance(Conn("PLM1", true, {{"OnlineInstance", "R1132"}}));
    EXPECT_EQ(T::GetTenant(QexPLMRepositoryName::Null), "") << "two instances";
}

TEST_F(QexPLMConnectionToolsTest, RepositoriesOfAllConnectedProvidersInTheManagersOrder) {
    AddProvider(Conn("PLM1", true));
    AddProvider(Conn("JUX", false));
    AddProvider(Conn("HQM1", true));
    // Connected, but registered with false as second argument, and expected in none of the answers
    // below.
    AddProvider(Conn("TST", true), false);
    QexUnicodeString joined("before:");
    EXPECT_EQ(T::GetRepoOfAllConnectedProv(joined), S_OK);
    // The names are appended to what the text holds, with a bar between names but none after the
    // existing "before:".
    EXPECT_EQ(joined, "before:PLM1|HQM1");

    // The overload filling a list of names appends to a list in use, whereas the one filling a
    // list of descriptors refuses it with E_INVALIDARG.
    QexListValQexUnicodeString names{"kept"};
    EXPECT_EQ(T::ListOfConnectedProviderDesc(QexPLMRepositoryName::Null, names), S_OK);
    EXPECT_EQ(names, (QexListValQexUnicodeString{"kept", "PLM1", "HQM1"}));
    QexListValQexUnicodeString filtered;
    EXPECT_EQ(T::ListOfConnectedProviderDesc(QexPLMRepositoryName("HQM1"), filtered), S_OK);
    EXPECT_EQ(filtered, (QexListValQexUnicodeString{"HQM1"}));
}

TEST_F(QexPLMConnectionToolsTest, NoProviderAtAllIsAFailure) {
    QexCheckCapture checks;
    QexUloList<QexIPLMProviderDesc> providers;
    // Having no provider registered differs from finding none that matches: the latter gives S_OK
    // and an empty list, as in the test with the unreadable name.
    EXPECT_EQ(T::ListOfConnectedProviderDesc(QexPLMRepositoryName::Null, providers), E_FAIL);
    QexUnicodeString joined;
    EXPECT_EQ(T::GetRepoOfAllConnectedProv(joined), E_FAIL);
    QexIPLMProviderDesc* provider = nullptr;
    EXPECT_EQ(T::GetConnectedProviderDesc(kPLM1, provider), E_FAIL);
    EXPECT_EQ(provider, nullptr);
}

TEST_F(QexPLMConnectionToolsTest, FirstOfSeveralConnectedProvidersComesWithAWarning) {
    AddProvider(Conn("PLM1", true));
    AddProvider(Conn("PLM1", true));
    QexTraceCapture traces;
    QexIPLMProviderDesc* provider = nullptr;
    EXPECT_EQ(T::GetConnectedProviderDesc(kPLM1, provider), S_FALSE);
    ASSERT_NE(provider, nullptr);
    // S_FALSE hands over a reference just as S_OK does, so the caller has to release it in both
    // cases.
    provider->Release();
    const auto records = traces.XmlTraces();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text,
              "QexPLMConnectionTools::GetConnectedProviderDesc - More than one connected provider "
              "for the given repository: PLM1, first provider is retrieved. Connected providers: 2");
}

TEST_F(QexPLMConnectionToolsTest, RepositoryNameThatCannotBeReadOfAConnectedProvider) {
    AddProvider(Conn("PLM1", true));
    QexPLMAdapterTesting::Fail("Provider(PLM1).GetRepositoryName", E_NOTIMPL);
    QexCheckCapture checks;
    // The descriptor lists do not ask for the name: the provider is connected, but of no named repository.
    struct Case {
        QexPLMRepositoryName asked;
        int listed;
    };
    // Without a filter the provider is listed. Asked for PLM1 it is left out, since its repository
    // cannot be established, and the call still succeeds.
    for (const Case& c : {Case{QexPLMRepositoryName::Null, 1}, Case{kPLM1, 0}}) {
        QexUloList<QexIPLMProviderDesc> providers;
        EXPECT_EQ(T::ListOfConnectedProviderDesc(c.asked, providers), S_OK) << c.asked.str();
        EXPECT_EQ(providers.Size(), c.listed) << c.asked.str();
    }
    EXPECT_TRUE(checks.Failed().empty());
    // The answers made of names fail with the reading, after a failed check.
    QexListValQexUnicodeString names;
    EXPECT_EQ(T::ListOfConnectedProviderDesc(QexPLMRepositoryName::Null, names), E_NOTIMPL);
    EXPECT_TRUE(names.IsEmpty());
    QexUnicodeString joined;
    EXPECT_EQ(T::GetRepoOfAllConnectedProv(joined), E_NOTIMPL);
    // The same capture was empty before the two calls on names, so each of them accounts for one
    // failed check.
    EXPECT_EQ(checks.Failed().size(), 2u);
}

TEST_F(QexPLMConnectionToolsTest, EmptyPlaceInTheConnectionListFailsTheListingAndReleasesAll) {
    AddInstance(Conn("PLM1", true));
    QexPLMAdapterTesting::AddEmptyPlace();
    AddInstance(Conn("PLM1", true));
    QexCheckCapture checks;
    QexUloList<QexIPLMCompConnectionInstance> instances;
    // One empty place spoils the whole listing: the valid instance before it is not returned
    // either.
    EXPECT_EQ(T::ListOfConnectedProviderInst(kPLM1, instances), E_UNEXPECTED);
    EXPECT_TRUE(instances.IsEmpty());
    EXPECT_EQ(checks.Failed().size(), 1u);
    // The empty place takes number 2, so the second real instance is number 3. Neither may keep a
    // reference after the listing was abandoned.
    for (const int i : {1, 3})
        EXPECT_EQ(QexPLMAdapterTesting::InstanceReferences(i), 0u) << i;
}

TEST_F(QexPLMConnectionToolsTest, PrivateAnswerNeverCreatesTheComponent) {
    AddInstance(Conn("PLM1", true));
    QexTraceCapture traces;
    // Answers 0 although a connected instance is registered: the component does not exist yet, and
    // this call must not bring it into being. The reason is left as an Info trace.
    EXPECT_EQ(QexPLMConnectionToolsPrivate::IsConnectedTo(kPLM1), 0);
    EXPECT_EQ(Creations(), 0);
    ASSERT_EQ(traces.XmlTraces().size(), 1u);
    EXPECT_EQ(traces.XmlTraces()[0].level, "Info");
    EXPECT_EQ(traces.XmlTraces()[0].text,
              "QexPLMConnectionToolsPrivate::_ListOfConnectedProviderInst(...) - piMetadata == NULL.");

    // The public call creates the component. The private one then finds it and gives the same
    // answer, and the count of creations stays at 1.
    ASSERT_EQ(T::IsConnectedTo(kPLM1), 1);
    EXPECT_EQ(QexPLMConnectionToolsPrivate::IsConnectedTo(kPLM1), 1);
    EXPECT_EQ(Creations(), 1);
}

TEST_F(QexPLMConnectionToolsTest, ConnectDisconnectRunsTheWholeCycleOnAPLM1Instance) {
    QexUloSR<QexPLMConnectionParameters> parameters;
    parameters.Attach(new QexPLMConnectionParameters);
    EXPECT_EQ(QexPLMConnectDisconnectSpecific::ConnectDisconnect(parameters.Get()), S_OK);
    // The log fixes the order of the cycle. The component is created on demand, so its creation
    // comes first, and the new instance holds no reference once the cycle is over.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "Adapter.Created", "ConnectionService.CreateConnection(PLM1)",
                           "Instance#1.Connect", "Instance#1.Validate", "Instance#1.Disconnect"}));
    EXPECT_EQ(QexPLMAdapterTesting::InstanceReferences(1), 0u);
}

TEST_F(QexPLMConnectionToolsTest, ConnectDisconnectStopsAtTheFirstFailure) {
    struct Case {
        const char* failing;
        HRESULT code;
        std::vector<std::string> calls;
    };
    // The cycle returns the code of the failing step unchanged and makes no further call; after a
    // failed Validate there is no Disconnect. S_FALSE from CreateConnection also stops it,
    // although it is a success code.
    const Case cases[] = {
        {"ConnectionService.CreateConnection", E_NOTIMPL, {"ConnectionService.CreateConnection(PLM1)"}},
        {"ConnectionService.CreateConnection", S_FALSE, {"ConnectionService.CreateConnection(PLM1)"}},
        {"Instance#1.Connect", E_POINTER, {"ConnectionService.CreateConnection(PLM1)", "Instance#1.Connect"}},
        {"Instance#1.Validate",
         E_FAIL,
         {"ConnectionService.CreateConnection(PLM1)", "Instance#1.Connect", "Instance#1.Validate"}},
        {"Instance#1.Disconnect",
         E_UNEXPECTED,
         {"ConnectionService.CreateConnection(PLM1)", "Instance#1.Connect", "Instance#1.Validate",
          "Instance#1.Disconnect"}},
    };
    for (const Case& c : cases) {
        QexPLMAdapterTesting::Reset();
        QexPLMAdapterTesting::Fail(c.failing, c.code);
        // Creates the component ahead of time, so that "Adapter.Created" falls into the log before
        // ClearCalls empties it. Without this each expected list would have to begin with that
        // entry. The planned failure outlives ClearCalls.
        ASSERT_TRUE(QexPLMComponentServices::GetConnectionService());
        QexPLMAdapterTesting::ClearCalls();
        EXPECT_EQ(QexPLMConnectDisconnectSpecific::ConnectDisconnect(nullptr), c.code) << c.failing;
        EXPECT_EQ(Calls(), c.calls) << c.failing;
    }
}

} // namespace
