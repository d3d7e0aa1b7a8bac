/*
 * Checks the text that the streamer writes for each kind of instruction against stored expected
 * texts. A test fills in an instruction, hands Body a callback that calls the streamer, and passes
 * the resulting text to ExpectGolden under a name; the status shows whether the body as a whole
 * succeeded. Refused input is expected to add nothing and to make the body fail. Some tests first
 * set up a connection, offered procedures or an environment variable, which must be in place
 * before Body runs.
 */
#include <havrel/QexAsyncXZUQProcV2Streamer.h>

#include "StreamerFixture.h"

#include <havrel/QexxZUQProcedures.h>
#include <havrel/xZUQRequestStoreInfos.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexEnvOverride.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexTraceCapture.h>

namespace {

using namespace xZUQRequest;

// Adds the two preconditions for resolution keys to the base fixture. Tests that expect the keys
// need both: a connected instance that has a key, and the activation with a matching procedure on
// offer.
class ProcV2 : public StreamerFixture {
protected:
    // A connected "PLM1" instance whose content management gives a resolution key.
    static void ConnectedWithResolutionKey() {
        QexPLMAdapterTesting::Connection connection;
        connection.repository = "PLM1";
        connection.resolutionKey.extension = {{"iter1", "branch1", "repo1"}};
        connection.resolutionKey.intension = {{1, "release", ""}, {0, "nightly", "main"}};
        QexPLMAdapterTesting::AddInstance(connection);
    }
    // Turns the activation on and offers the named procedure as version 2.0.0. With a null pointer
    // nothing is offered, which is how the refusal cases get an active but unavailable procedure.
    static void ResolutionOn(const char* offered) {
        QexPLMZUvadoEnv::s().ChangeZUvadoActivation(true);
        if (offered)
            QexxZUQProcedures::GetInstance().AddAvailableProcedure(QexxZUQProcedure(offered, 2, 0, 0));
    }
};

TEST_F(ProcV2, SearchOnBusObjects) {
    Args a = Instruction(Search, Bus, "rows");
    a.TypeName = QexUloKeyString("A");
    a.Select.Set.Insert("x");
    a.AnswerFormat = 0;
    // Starts as a failure, so the S_OK below has to come from Body.
    HRESULT status = E_FAIL;
    ExpectGolden("search_bus", Body([&](auto& w) { w.StreamSearch(a).Write("\n"); }, &status));
    EXPECT_EQ(status, S_OK);
}

TEST_F(ProcV2, SearchOnConnectionsWithEverythingSet) {
    Args a = Instruction(Search, Conn, "links");
    a.Vaults = {"v1", "v2"};
    a.ArchiveMode = true;
    a.Escape = true;
    // The quotes and the angle bracket here, and the quotes, bracket and backslash in the order
    // and select names below, are characters that have a meaning in the surrounding text formats
    // and must arrive as plain data.
    a.WhereClause = "attribute[a] == \"b<c\"";
    a.OrderBy = {"name", "odd\"one\\"};
    // Inserted as "b" before "a", so the expected text also fixes the order in which the set is
    // written.
    a.Select.Set.Insert("b");
    a.Select.Set.Insert("a\"]");
    a.AnswerFormat = 1;
    // An empty separator, where the default is "|".
    a.DumpSeparator = "";
    ExpectGolden("search_conn", Body([&](auto& w) { w.StreamSearch(a).Write("\n"); }));
}

TEST_F(ProcV2, SearchWithResolutionKeys) {
    ConnectedWithResolutionKey();
    ResolutionOn("vc_query_bus");
    Args a = Instruction(Search, Bus, "rows");
    HRESULT status = E_FAIL;
    ExpectGolden("search_bus_resolution", Body([&](auto& w) { w.StreamSearch(a).Write("\n"); }, &status));
    EXPECT_EQ(status, S_OK);
}

TEST_F(ProcV2, SearchWithoutContentManagementOmitsTheKeys) {
    ResolutionOn("vc_query_bus");
    // There is no connection in this test, so looking up the keys fails a check. That is a softer
    // outcome than a refusal: the search is still written and the status stays S_OK.
    QexCheckCapture checks;
    Args a = Instruction(Search, Bus, "rows");
    HRESULT status = E_FAIL;
    ExpectGolden("search_bus_resolution_missing",
                 Body([&](auto& w) { w.StreamSearch(a).Write("\n"); }, &status));
    EXPECT_EQ(status, S_OK);
    EXPECT_FALSE(checks.Failed().empty());
}

// Runs a table of inputs that the streamer must turn down, all judged in the same way. Most cases
// are a valid instruction with one thing wrong, so that the intended rule is the one that refuses
// it.
TEST_F(ProcV2, RefusalsWriteNothingAndFailTheBody) {
    struct Case {
        const char* name;
        // Takes the fixture as a parameter because the lambdas capture nothing and still need its
        // Instruction helper.
        std::function<void(QexAsyncXZUQProcV2Streamer&, ProcV2&)> write;
    } cases[] = {
        {"search not offered",
         [](auto& w, auto& t) {
             // Switches the activation on, and the loop itself does not switch it off again, so
             // the order of the cases matters for one that needs it off.
             ResolutionOn(nullptr);
             w.StreamSearch(t.Instruction(Search, Bus, "rows"));
         }},
        {"search on path", [](auto& w, auto& t) { w.StreamSearch(t.Instruction(Search, Path, "rows")); }},
        {"search with subs",
         [](auto& w, auto& t) {
             // Even an empty sub-instruction is enough for a search to be refused.
             Args a = t.Instruction(Search, Bus, "rows");
             a.MultiRequests.Append(Args());
             w.StreamSearch(a);
         }},
        {"set query without set",
         [](auto& w, auto& t) {
             // The identifier in the instruction does not replace the set, which is null here.
             w.StreamSetQuery(t.Instruction(Query, Bus, "rows", 1), QexUuid::Null(), QexUuid::Null());
         }},
        {"set query with order",
         [](auto& w, auto& t) {
             // A set is given this time, which leaves the sort order as the reason for the
             // refusal.
             Args a = t.Instruction(Query, Bus, "rows", 1);
             a.OrderBy = {"x"};
             w.StreamSetQuery(a, QexUuid(), QexUuid::Null());
         }},
        {"set query with one sub",
         [](auto& w, auto& t) {
             // One sub-instruction is too few; SetQueries shows the accepted form with two, a Bus
             // query followed by a Path query.
             Args a = t.Instruction(MultiRequests, Bus, "rows");
             a.MultiRequests.Append(t.Instruction(Query, Bus, "sub"));
             w.StreamSetQuery(a, QexUuid(), QexUuid::Null());
         }},
        {"path on bus", [](auto& w, auto& t) { w.StreamPath(t.Instruction(Query, Bus, "rows"), QexUuid()); }},
        {"path set without set",
         [](auto& w, auto& t) { w.StreamPath(t.Instruction(Query, Path, "rows"), QexUuid::Null()); }},
        {"expand on path",
         [](auto& w, auto& t) {
             // Direction 3 is accepted for Bus in Expands, so the type Path is what gets refused.
             Args a = t.Instruction(Expand, Path, "rows", 1);
             a.ExpandDirection = 3;
             w.StreamExpand(a, QexUuid::Null());
         }},
        {"expand direction",
         [](auto& w, auto& t) { w.StreamExpand(t.Instruction(Expand, Bus, "rows", 1), QexUuid::Null()); }},
        {"expand without set and two ids",
         [](auto& w, auto& t) {
             // The direction is valid; without a set, two identifiers are one too many, while a
             // single one passes in Expands.
             Args a = t.Instruction(Expand, Bus, "rows", 2);
             a.ExpandDirection = 1;
             w.StreamExpand(a, QexUuid::Null());
         }},
        {"expand not offered",
         [](auto& w, auto& t) {
             // The same instruction is valid when the activation is off; here it is on and no
             // expand procedure is offered.
             ResolutionOn(nullptr);
             Args a = t.Instruction(Expand, Bus, "rows", 1);
             a.ExpandDirection = 1;
             w.StreamExpand(a, QexUuid::Null());
         }},
        {"repository on bus", [](auto& w, auto& t) { w.StreamRepository(t.Instruction(Get, Bus, "rows")); }},
        {"repository sizes",
         [](auto& w, auto& t) {
             // Two parameter names against one value: the arrays are matched by position and must
             // have equal sizes.
             Args a = t.Instruction(Get, commit, "rows");
             a.PParams = {"a", "b"};
             a.PValues = {"1"};
             w.StreamRepository(a);
         }},
    };
    for (auto& c : cases) {
        // Created anew for each case, so that the count of exactly one failed check below belongs
        // to this case alone.
        QexCheckCapture checks;
        // Starts as a success, the opposite of the other tests, so that E_FAIL has to come from
        // Body.
        HRESULT status = S_OK;
        const std::string body = Body([&](auto& w) { c.write(w, *this); }, &status);
        SCOPED_TRACE(c.name);
        // All cases share one expected text, since a refusal leaves nothing specific to the
        // instruction behind; the trace above tells which case failed.
        ExpectGolden("refused", body);
        EXPECT_EQ(status, E_FAIL) << c.name;
        EXPECT_EQ(checks.Failed().size(), 1u) << c.name;
    }
}

TEST_F(ProcV2, SetQueries) {
    // Default construction gives real identifiers, not null ones; QexUuid::Null() is the way to
    // say that there is no set.
    const QexUuid set, set2;
    Args bus = Instruction(Query, Bus, "rows", 2);
    bus.TypeName = QexUloKeyString("Part");
    bus.Select.Set.Insert("name");
    Args conn = Instruction(Query, Conn, "links", 1);
    conn.SelectPath.Set.Insert("path.name");
    conn.Escape = true;
    conn.AnswerFormat = 1;
    // The outer instruction carries the identifier, and its two sub-instructions describe the
    // objects and the paths, each with a where clause of its own. This is the one call below that
    // passes a second set.
    Args withPath = Instruction(MultiRequests, Bus, "unused", 1);
    Args first = Instruction(Query, Bus, "objects");
    first.WhereClause = "w1";
    Args path = Instruction(Query, Path, "paths");
    path.Select.Set.Insert("role");
    path.WhereClause = "w2";
    withPath.MultiRequests.Append(first);
    withPath.MultiRequests.Append(path);
    HRESULT status = E_FAIL;
    ExpectGolden("set_queries", Body(
                                    [&](auto& w) {
                                        w.StreamSetQuery(bus, set, QexUuid::Null()).Write("\n");
                                        w.StreamSetQuery(conn, set, QexUuid::Null()).Write("\n");
                                        w.StreamSetQuery(withPath, set, set2).Write("\n");
                                    },
                                    &status));
    EXPECT_EQ(status, S_OK);
}

// Covers three forms of path query: identifiers with a path option and no set, a query on a set,
// and an option combined with a where clause and sort order.
TEST_F(ProcV2, PathQueries) {
    const QexUuid set;
    Args contains = Instruction(Query, Path, "paths", 2);
    // GetMatchlistOperatorName gives "containsany" for 5, and an empty text for the 8 used further
    // down.
    contains.PathOption = 5;
    contains.PathTypes = {QexUloKeyString("pt1"), QexUloKeyString("pt2")};
    contains.OwnerKind = 1;
    Args inSet = Instruction(Query, Path, "paths", 1);
    Args none = Instruction(Query, Path, "paths", 1);
    none.PathOption = 8;
    none.WhereClause = "w";
    none.OrderBy = {"o"};
    ExpectGolden("path_queries", Body([&](auto& w) {
                     w.StreamPath(contains, QexUuid::Null()).Write("\n");
                     w.StreamPath(inSet, set).Write("\n");
                     w.StreamPath(none, QexUuid::Null()).Write("\n");
                 }));
}

TEST_F(ProcV2, PathQueryOnLastIdentifierAndRole) {
    // Set before any text is written, and with an empty value, so its presence is what matters.
    ASSERT_TRUE(QexEnvOverride::Set("PLMX_LASTPIDAndRole", ""));
    Args a = Instruction(Query, Path, "paths", 2);
    a.PathOption = 3;
    a.PathRoles = {QexString("Owner"), QexString("ignored")};
    // Has no identifiers and no roles, only a where clause, which is the other input accepted with
    // this option.
    Args onlyWhere = Instruction(Query, Path, "paths");
    onlyWhere.PathOption = 3;
    onlyWhere.WhereClause = "given";
    ExpectGolden("path_last_id_and_role", Body([&](auto& w) {
                     w.StreamPath(a, QexUuid::Null()).Write("\n");
                     w.StreamPath(onlyWhere, QexUuid::Null()).Write("\n");
                 }));
    // A quote, a comma and a bar in a role are each refused. The identifiers and the option stay
    // as in the accepted call above, so the role is the only difference.
    for (const char* role : {"it's", "a,b", "a|b"}) {
        QexCheckCapture checks;
        a.PathRoles = {QexString(role)};
        HRESULT status = S_OK;
        // Compared with the body of a callback that writes nothing, which proves that no part of
        // the query was written before the refusal.
        EXPECT_EQ(Body([&](auto& w) { w.StreamPath(a, QexUuid::Null()); }, &status), Body([](auto&) {}))
            << role;
        EXPECT_EQ(status, E_FAIL) << role;
    }
}

TEST_F(ProcV2, Expands) {
    const QexUuid set;
    // Expands from a single identifier without a set. Relations gets a select entry and a where
    // clause but no type pattern.
    Args single = Instruction(Expand, Bus, "tree", 1);
    single.ExpandDirection = 1;
    single.TypePatterns.FindOrInsert(BusinessObjects).Names.Insert("BusinessType");
    single.Select.ByKind.FindOrInsert(BusinessObjects) = {"name"};
    single.WhereByKind.FindOrInsert(BusinessObjects) = "bo where";
    // FindOrInsert alone already creates an entry, here one with no names in it.
    single.Select.ByKind.FindOrInsert(Relations);
    single.WhereByKind.FindOrInsert(Relations) = "not written";

    Args inSet = Instruction(Expand, Bus, "tree", 2);
    inSet.ExpandDirection = 2;
    inSet.ExpandLevel = 3;
    inSet.TypePatterns.FindOrInsert(BusinessObjects).Names.Insert("Part");
    // The second FindOrInsert finds the entry made by the line before, so the name and the flag
    // end up in the same pattern.
    inSet.TypePatterns.FindOrInsert(BusinessObjects).DefaultForOtherKind = true;
    inSet.FixedPointIds.Append(QexUuid());
    inSet.PreventDuplicates = true;
    inSet.Escape = true;

    Args configured = Instruction(Expand, Bus, "tree", 1);
    configured.ExpandDirection = 3;
    // The length is passed explicitly because the content is raw bytes, not text.
    configured.FilterContents.Append(QexBinary("\x01\xAB", 2));
    configured.StaticMapping = true;
    configured.RootPath.Append(QexUuid());
    // The reference is used before the next insertion into the same map, so it does not matter
    // whether an insertion moves existing entries.
    auto& excluded = configured.ExcludedTypePatterns.FindOrInsert(BusinessObjects).FindOrInsert(0);
    excluded.Insert("RelationType");
    configured.TypePatterns.FindOrInsert(Relations).Names.Insert("Link");
    configured.TypePatterns.FindOrInsert(Relations).DefaultForOtherKind = true;
    // Leaves an exclusion entry for Relations that holds no names, next to the filled one for
    // BusinessObjects.
    configured.ExcludedTypePatterns.FindOrInsert(Relations).FindOrInsert(0);

    // Has filter content like the previous instruction but leaves StaticMapping at its default and
    // has no root path or type patterns, which sets the two kinds of mapping apart.
    Args mapped = Instruction(Expand, Bus, "tree", 1);
    mapped.ExpandDirection = 3;
    mapped.FilterContents.Append(QexBinary("\xFF", 1));

    ExpectGolden("expands", Body([&](auto& w) {
                     w.StreamExpand(single, QexUuid::Null()).Write("\n");
                     w.StreamExpand(inSet, set).Write("\n");
                     w.StreamExpand(configured, set).Write("\n");
                     w.StreamExpand(mapped, set).Write("\n");
                 }));
}

TEST_F(ProcV2, ExpandWithResolutionKeys) {
    ConnectedWithResolutionKey();
    ResolutionOn("vc_expand_bus");
    // Valid without a set because it has exactly one identifier and a direction; the resolution
    // keys come from the two setup calls above.
    Args a = Instruction(Expand, Bus, "tree", 1);
    a.ExpandDirection = 2;
    ExpectGolden("expand_resolution", Body([&](auto& w) { w.StreamExpand(a, QexUuid::Null()).Write("\n"); }));
}

TEST_F(ProcV2, FileTransfersPoliciesTablesAndPackages) {
    Args ticket = Instruction(Get, Ticket, "tickets");
    // The ampersand has a meaning of its own in XML and must not reach the body unescaped.
    ticket.StoreName = "http://store/a?b=1&c=2";
    QexUloArray<BOProxy> proxies;
    proxies.Append(BOProxy{"fmt", "a<b>.txt", "", "P1", ""});
    // The array type selects the overload: proxies come without a location, while the files below
    // also pass one.
    xZUQRequest::StoreInfos::AddData(ticket.StoreInfos, "store\"1", proxies);
    Args checkin = Instruction(Get, MassiveLink, "files");
    checkin.StoreName = "mcs";
    QexUloArray<FileInfo> files;
    // Written raw into an XML parameter, this file name would close the element early.
    files.Append(FileInfo{"fmt", "</param>", "c", "u"});
    xZUQRequest::StoreInfos::AddData(checkin.StoreInfos, "s", "loc", files);
    Args policies = Instruction(Get, ListPolicy, "policies");
    Args table = Instruction(Get, FlatTable, "table");
    table.TableName = QexUloKeyString("ChangeLog");
    table.Select.Set.Insert("rowuuid");
    table.WhereClause = "w";
    // Sets a view and an empty separator but no columns and no where clause, in contrast to the
    // table above.
    Args emptyView = Instruction(Get, FlatTable, "table");
    emptyView.TableName = QexUloKeyString("T");
    emptyView.View = "master";
    emptyView.DumpSeparator = "";
    Args package = Instruction(Get, ListProcedure, "procedures");
    package.TypeName = QexUloKeyString("iVYRProcedures");
    // The copy is taken after the type name is set and is independent, so the select added next
    // does not change package.
    Args packageWithSelect = package;
    packageWithSelect.Select.Set.Insert("name");
    ExpectGolden("gets", Body([&](auto& w) {
                     w.StreamCheckoutTicket(ticket).Write("\n");
                     w.StreamCheckinFileRef(checkin).Write("\n");
                     w.StreamListPolicyStates(policies).Write("\n");
                     w.StreamFlatTableRow(table).Write("\n");
                     w.StreamFlatTableRow(emptyView).Write("\n");
                     w.StreamPrintPackage(package).Write("\n");
                     w.StreamPrintPackage(packageWithSelect).Write("\n");
                 }));
}

TEST_F(ProcV2, JSProceduresAndRepositories) {
    Args js = Instruction(Post, JSProcedure, "js");
    js.Procedure = QexxZUQProcedure(QexUnicodeString("check_instantiated_bo.1.0.0"));
    // The parameters mix an array, a string, a number, an object and a boolean, with markup
    // characters in values and in one key. ASSERT stops the test if the text cannot be parsed,
    // since the comparison would then say nothing useful.
    ASSERT_EQ(js.JSParams.LoadFromString(
                  R"({"ids":["a","b<"],"name":"x&y","n":3,"o":{"k":"</param>"},"bad<":true})"),
              S_OK);
    Args repo = Instruction(Get, checkout, "repo");
    // Names and values belong together by position: branch goes with main, tag with v<1>.
    repo.PParams = {"branch", "tag"};
    repo.PValues = {"main", "v<1>"};
    repo.StructParamName = "options";
    // The lambda is called on the spot to build the nested value, whose quotes, ampersand and
    // brackets have to survive being placed inside another format.
    repo.StructParamValue.SetMapItem(QexUloKeyString("deep"), [] {
        QexUloAny v;
        v.SetString("\"quoted\" & <b>");
        return v;
    }());
    // No parameters at all, so the arrays are equal in size with zero entries and the call is
    // accepted.
    Args bare = Instruction(Get, query_contentid, "repo");
    Args session = Instruction(Get, LoadSession, "repo");
    ExpectGolden("js_and_repositories", Body([&](auto& w) {
                     w.StreamJSProcedure(js).Write("\n");
                     w.StreamRepository(repo).Write("\n");
                     w.StreamRepository(bare).Write("\n");
                     w.StreamRepository(session).Write("\n");
                 }));
}

TEST_F(ProcV2, ServerSideSets) {
    const QexUuid a, b;
    // Two sets, so the expected text also shows how several entries are joined.
    QexUloArray<QexUuid> sets = {a, b};
    ExpectGolden("sets", Body([&](auto& w) {
                     w.StreamAddSets(sets, "reserverset");
                     w.StreamDeleteSets(sets, "releaseset");
                     w.StreamSetComment(a).Write("\n");
                 }));
}

TEST_F(ProcV2, RequestWithoutPooledSetWritesItsOwn) {
    // Has to exist before GetSet runs, because it collects the trace lines that are searched
    // below.
    QexTraceCapture traces(false, {"AddModDelSet:3"});
    QexUuid set;
    bool reserved = false;
    // No set from the pool is available here, so GetSet writes the reservation of a new one into
    // this body, returns its identifier through the second argument and reports it through the
    // third. 41 is the request id that turns up again in the trace.
    const std::string body = Body([&](auto& w) { w.GetSet(41, set, reserved); });
    EXPECT_TRUE(reserved);
    EXPECT_FALSE(set.IsNull());
    ExpectGolden("reserved_set", body);
    // Searches all captured lines, because the expected one need not be the first or the only one.
    bool found = false;
    for (const QexTraceLine& line : traces.Lines())
        found = found || line.text == "QexAsyncXZUQStreamer::GetSet -                 NO MORE STATIC SET "
                                      "available!!! - request id: 41 - set id: " +
                                          QexAsyncXZUQStreamer::GetIdText(set).str();
    EXPECT_TRUE(found);
}

TEST(QexAsyncXZUQStreamer, NamesSetsMappingsAndOperators) {
    EXPECT_TRUE(QexAsyncXZUQStreamer::GetSetName(QexUuid::Null()).IsEmpty());
    const QexUuid id;
    const QexUnicodeString name = QexAsyncXZUQStreamer::GetSetName(id);
    EXPECT_TRUE(name.StartsWith("autoset:"));
    // The prefix "autoset:" has 8 characters, followed by 32 for the identifier, which matches two
    // hex digits for each of its 16 bytes.
    EXPECT_EQ(name.GetLengthInByte(), 8 + 32);
    const char* operators[] = {"",
                               "startswithany",
                               "startswithsequence",
                               "endswithany",
                               "endswithsequence",
                               "containsany",
                               "containssequence",
                               "subsetof",
                               ""};
    // 0 and 8 lie just outside the range 1 to 7 that has operators and give an empty text rather
    // than a failure.
    for (unsigned i = 0; i <= 8; ++i)
        EXPECT_EQ(QexAsyncXZUQStreamer::GetMatchlistOperatorName(i), operators[i]) << i;
    QexUnicodeString mapping;
    QexAsyncXZUQStreamer::GetStaticMappingName(true, mapping);
    EXPECT_TRUE(mapping.StartsWith("STATIC_MAPPING_"));
    // The prefix has 15 characters and the identifier again 32; without the static flag only those
    // 32 remain.
    EXPECT_EQ(mapping.GetLengthInByte(), 15 + 32);
    QexUnicodeString plain;
    QexAsyncXZUQStreamer::GetStaticMappingName(false, plain);
    EXPECT_EQ(plain.GetLengthInByte(), 32);
}

} // namespace
