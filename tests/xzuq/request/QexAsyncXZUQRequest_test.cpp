/*
 * Exercises the request class from its headers and body up to real posts against a loopback
 * server. The first tests build a request directly and read what it would send, or number and fill
 * the lists of a logical one. The last two register a connection to the test server, hand the
 * request to the task factory, wait for the task and then compare the callback's record with the
 * posts the server received. Statistics settings, the stack override and the sessions live outside
 * the request, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexA5FieldDescription.h>
#include <qex/QexAsyncTaskCompletionCallBackBase_NG.h>
#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexAsyncTasksBuilderServices.h>
#include <qex/QexAsyncTasksFactory_NG.h>
#include <qex/QexAsyncTasksServices_NG.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexStackTraceOverride.h>
#include <qex/QexUloJsonObject.h>
#include <qex/QexUloSR.h>
#include <qex/QexVVSTesting.h>

#include <havrel/QexAsyncXZUQRequest.h>

#include <plmtest/PlmTestServer.h>

namespace {

using xZUQRequest::Args;

// Builds the row definition that an answer is read with: the label names the rows and the columns
// become string fields. The column named "states" gets a different last argument from the others.
// Configure comes after the last column has been added.
QexUloSR<QexA5::CsvRowDefinition> Definition(const char* label, std::vector<const char*> columns = {}) {
    QexUloSR<QexA5::CsvRowDefinition> d;
    d.Attach(new QexA5::CsvRowDefinition(QexUloKeyString(), QexUloKeyString(label)));
    for (const char* c : columns)
        d->AddFieldDescription(QexA5::FieldDescription(
            QexUloKeyString(c), QexUloKind_String, QexUloKind_String, std::string(c) == "states" ? 2u : 0u));
    d->Configure();
    return d;
}

// The type name is the same for every instruction made here, so in the overwriter test only mode
// and type can tell sub-instructions apart. Without a label no row definition is set, which suits
// instructions that are not parsed.
Args Instruction(xZUQRequest::EMode mode, xZUQRequest::EType type, const char* label = nullptr) {
    Args a;
    a.Mode = mode;
    a.Type = type;
    a.TypeName = QexUloKeyString("Bolt");
    if (label)
        a.SetCsvRowDefinition(Definition(label).Get());
    return a;
}

// The true argument makes the request physical, so it can be asked for headers and a body at once,
// without a logical request being cut first.
QexUloSR<QexAsyncXZUQRequest> Physical(const Args& instruction, QexAsyncAnswer_Type type) {
    QexAsyncXZUQRequest::Params params;
    params.instruction = instruction;
    QexUloSR<QexAsyncXZUQRequest> request;
    request.Attach(new QexAsyncXZUQRequest(params, true, type, 1));
    return request;
}

std::vector<std::string> Headers(QexAsyncXZUQRequest& request) {
    std::vector<std::string> lines;
    QexUloIter<QexString> it = request.GetRequestHeaders();
    // Next returns null at the end of the list; the text is copied out so that two calls can be
    // compared.
    while (const QexString* line = it.Next())
        lines.push_back(line->str());
    return lines;
}

TEST(QexAsyncXZUQRequest, APhysicalRequestCarriesItsAnswerTypeAndPath) {
    // A basic query: the monitoring line comes between the content type and the request information.
    QexStackTraceOverride::Set({"main+1 (app)"});
    auto json = Physical(Instruction(xZUQRequest::Query, xZUQRequest::Bus, "bolts"), QexAsyncAnswer_JSON);
    // The override is gone before the headers are read, so the stack line checked below must have
    // been taken while the request was constructed.
    QexStackTraceOverride::Reset();
    const auto lines = Headers(*json);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Accept: application/json; charset=UTF-8");
    EXPECT_EQ(lines[1], "Content-Type: application/xml; charset=UTF-8");
    // The stack has no adapter frame, and the line is still sent.
    EXPECT_EQ(lines[2].rfind("ClientStack: zip ", 0), 0u);
    EXPECT_EQ(lines[3].rfind("X-VYR-Request-Information: requestid=", 0), 0u);
    EXPECT_NE(lines[3].find(",classname=QexAsyncHttpRequest,classnameId=10"), std::string::npos);
    // Asked again for a repeated post: still one information line.
    EXPECT_EQ(Headers(*json), lines);
    EXPECT_EQ(json->GetRelativePath(), "ivyr/services/xzuq");
    EXPECT_TRUE(json->IsHandled());
    EXPECT_NE(json->GetQexA5Parser(), nullptr);
    EXPECT_EQ(json->Connect(), E_FAIL); // no provider connection to connect through

    auto tcl = Physical(Instruction(xZUQRequest::Get, xZUQRequest::ListPolicy, "result"), QexAsyncAnswer_TCL);
    const auto tclLines = Headers(*tcl);
    // One line fewer than above: a policy list is not a basic query and gets no stack line.
    ASSERT_EQ(tclLines.size(), 3u);
    EXPECT_EQ(tclLines[0], "Accept: application/x-tcl; charset=UTF-8");

    // GetStatistics fills a reference to a pointer and refuses one that is already set, which
    // could otherwise lose a held object. The cast only supplies some non-null value; the test
    // does not use it as statistics.
    QexAsyncStatistics* statistics = reinterpret_cast<QexAsyncStatistics*>(tcl.Get());
    EXPECT_EQ(tcl->GetStatistics(statistics), E_INVALIDARG);
    statistics = nullptr;
    // The HRESULT form of Win32 error 1168, element not found: the argument is valid now, but
    // there is nothing to return.
    EXPECT_EQ(tcl->GetStatistics(statistics), static_cast<HRESULT>(0x80070490u)); // statistics are off
    EXPECT_EQ(tcl->GetTaskListener(), nullptr);
}

TEST(QexAsyncXZUQRequest, ALogicalRequestNumbersItsListsDepthFirst) {
    QexAsyncXZUQRequest::Params params;
    params.instruction = Instruction(xZUQRequest::MultiRequests, xZUQRequest::NoType);
    params.instruction.MultiRequests.Append(Instruction(xZUQRequest::Query, xZUQRequest::Bus, "a"));
    params.instruction.MultiRequests.Append(Instruction(xZUQRequest::Query, xZUQRequest::Conn, "b"));
    QexUloSR<QexAsyncXZUQRequest> logical;
    logical.Attach(new QexAsyncXZUQRequest(params, false, QexAsyncAnswer_TCL, 1));
    const Args& numbered = logical->GetInstruction();
    // Each instruction takes two numbers, its own list and then its extra list, before its
    // sub-instructions are visited: 0 and 1 for the outer one, 2 and 3 for "a", 4 and 5 for "b".
    EXPECT_EQ(numbered.GetObjectIdsList().ListId, 0);
    EXPECT_EQ(numbered.ExtraObjectIdsListId, 1);
    EXPECT_EQ(numbered.MultiRequests[1].GetObjectIdsList().ListId, 2);
    EXPECT_EQ(numbered.MultiRequests[1].ExtraObjectIdsListId, 3);
    EXPECT_EQ(numbered.MultiRequests[2].GetObjectIdsList().ListId, 4);
    EXPECT_EQ(numbered.MultiRequests[2].ExtraObjectIdsListId, 5);
    EXPECT_TRUE(logical->GetQexA5Parser() == nullptr);

    // The element adder: identifiers into a numbered list, duplicates refused in mode 1.
    QexAsyncHttpRequest::ElementMethod add = nullptr;
    // The adder comes back as a pointer to a member function, so it has to be called on a request
    // object, as in the lines below.
    ASSERT_EQ(logical->GetElementAdder(add), S_OK);
    const QexUuid id;
    xZUQRequest::Elem one;
    one.Id = &id;
    // List 2 belongs to the first sub-instruction; the outer instruction has list 0.
    one.ListId = 2;
    logical->SetDuplicateMode(1);
    EXPECT_EQ((logical.Get()->*add)(&one), S_OK);
    // A duplicate is not an error: S_FALSE still passes a SUCCEEDED check, and the list keeps its
    // size of 1.
    EXPECT_EQ((logical.Get()->*add)(&one), S_FALSE);
    EXPECT_EQ(logical->GetList(2)->Size(), 1);
    one.ListId = 99;
    // Unlike a duplicate, a list number that was not handed out is a failure, and so is a null
    // element.
    EXPECT_EQ((logical.Get()->*add)(&one), E_FAIL);
    EXPECT_EQ((logical.Get()->*add)(nullptr), E_FAIL);

    // A new instruction joins the sub-instructions with lists of its own.
    const Args extra = Instruction(xZUQRequest::Query, xZUQRequest::Bus, "c");
    xZUQRequest::Elem instruction;
    // An element carries either an identifier for a list or, as here, a whole instruction; the
    // same adder handles both.
    instruction.Instruction = &extra;
    EXPECT_EQ((logical.Get()->*add)(&instruction), S_OK);
    EXPECT_EQ(logical->GetInstruction().MultiRequests.Size(), 3);
    // Numbering goes on after the last number in use, 5, so the new instruction gets 6 and 7 and
    // the existing numbers stay valid for callers that hold them.
    EXPECT_EQ(logical->GetInstruction().MultiRequests[3].GetObjectIdsList().ListId, 6);
    EXPECT_NE(logical->GetList(7), nullptr);

    // The where-clause overwriter finds the sub-instruction of the same mode, type and type name.
    QexAsyncHttpRequest::ElementMethod overwrite = nullptr;
    ASSERT_EQ(logical->OverwriteWhereClause(overwrite), S_OK);
    // Both "a" and "b" are queries on the same type name; only the type Conn singles out the
    // second.
    Args where = Instruction(xZUQRequest::Query, xZUQRequest::Conn);
    where.WhereClause = "name == 'x'";
    xZUQRequest::Elem element;
    element.Instruction = &where;
    EXPECT_EQ((logical.Get()->*overwrite)(&element), S_OK);
    EXPECT_EQ(logical->GetInstruction().MultiRequests[2].WhereClause, "name == 'x'");
}

TEST(QexAsyncXZUQRequest, WritesItsBodyFromItsInstruction) {
    // A query on identifiers with no pool set: its own set is added before and deleted after.
    Args query = Instruction(xZUQRequest::Query, xZUQRequest::Bus, "bolts");
    // One identifier is enough to make the query work through a set; the case without any is
    // checked further down.
    query.ModifyObjectIdsList().Ids.Append(QexUuid());
    auto request = Physical(query, QexAsyncAnswer_TCL);
    QexUnicodeString body;
    ASSERT_EQ(request->GetPostArg(body), S_OK);
    const std::string text = body.str();
    const auto add = text.find("<function>add_set</function>");
    const auto set = text.find("<function>query_bus_set</function>");
    const auto del = text.find("<function>delete_set</function>");
    ASSERT_NE(add, std::string::npos) << text;
    ASSERT_NE(set, std::string::npos) << text;
    ASSERT_NE(del, std::string::npos) << text;
    // The order matters to the server: the set has to exist when the query names it, and can go
    // only after the query has run.
    EXPECT_LT(add, set);
    EXPECT_LT(set, del);

    // A query with no identifier and no where clause writes no call.
    auto empty = Physical(Instruction(xZUQRequest::Query, xZUQRequest::Bus, "bolts"), QexAsyncAnswer_TCL);
    ASSERT_EQ(empty->GetPostArg(body), S_OK);
    // The body variable still held the previous query's text, so this also requires GetPostArg to
    // replace the content and not append to it.
    EXPECT_EQ(body.str().find("<execute>"), std::string::npos);

    // Session loading is the web-service request's: refused here, nothing is posted.
    QexCheckCapture checks;
    auto session = Physical(Instruction(xZUQRequest::Get, xZUQRequest::LoadSession), QexAsyncAnswer_TCL);
    EXPECT_FALSE(checks.Failed().empty());
    // Negative HRESULT values are failures. Only the sign is tested here, not a particular code.
    EXPECT_LT(session->GetPostArg(body), 0);
    auto search = Physical(Instruction(xZUQRequest::Search, xZUQRequest::Path), QexAsyncAnswer_TCL);
    EXPECT_LT(search->GetPostArg(body), 0);
    // JSON rows asked for an answer the JSON parser cannot read: no parser, and nothing is posted.
    auto unreadable =
        Physical(Instruction(xZUQRequest::Get, xZUQRequest::ListPolicy, "states"), QexAsyncAnswer_JSON);
    EXPECT_EQ(unreadable->GetQexA5Parser(), nullptr);
    EXPECT_LT(unreadable->GetPostArg(body), 0);
}

TEST(QexAsyncXZUQRequest, KeepsStatisticsWhileTheyAreOn) {
    // Setting a directory turns statistics on. It is done before the request is built so that its
    // counters exist from the start.
    QexVVSTesting::SetNewDirectoryPath("/tmp/havrel-statistics");
    Args query = Instruction(xZUQRequest::Query, xZUQRequest::Conn, "links");
    query.ModifyObjectIdsList().Ids.Append(QexUuid());
    auto request = Physical(query, QexAsyncAnswer_TCL);
    EXPECT_TRUE(request->IsStatisticsEnabled());
    // The name is given before the statistics are fetched, and is expected in them below.
    request->SetRequestName("links_1");
    // Must start as null, since a pointer already set is refused with E_INVALIDARG.
    QexAsyncStatistics* raw = nullptr;
    ASSERT_EQ(request->GetStatistics(raw), S_OK);
    QexUloSR<QexAsyncStatistics> statistics;
    statistics.Attach(raw);
    EXPECT_EQ(statistics->GetName(), "links_1");
    QexUloSR<QexAsyncTaskListener> tasks;
    tasks.Attach(request->GetTaskListener());
    EXPECT_NE(tasks.Get(), nullptr);
    QexUloSR<QexAsyncSysHttpListener> http;
    http.Attach(request->GetSysHttpListener());
    EXPECT_NE(http.Get(), nullptr);
    QexUloJsonObject json;
    ASSERT_EQ(statistics->GetJson(json), S_OK);
    std::int64_t count = 0;
    json.GetLong("inputObjectCount", count);
    // Counts the single identifier appended to the query above.
    EXPECT_EQ(count, 1);
    QexUnicodeString type;
    json.GetString("xZUQRequestType", type);
    EXPECT_EQ(type, "Query Conn OnServer");
    // A null path turns statistics off again. The same request then reports them as off, so the
    // setting is looked up at the call and not remembered from construction. Other tests here
    // expect statistics to be off.
    QexVVSTesting::SetNewDirectoryPath(nullptr);
    EXPECT_FALSE(request->IsStatisticsEnabled());
}

// Records what the engine reports: the number of completions, the last outcome and the tag of each
// parsed row. Nothing is reset between calls, so a fresh object is needed wherever counts are
// compared.
class Completion : public QexAsyncTaskCompletionCallBackBase_NG {
public:
    HRESULT OnTaskCompleted(QexAsyncTaskContextBase_NG* iContext) override {
        ++completions;
        outcome = iContext->GetOutcome();
        // A completion without an HTTP result or a parser is still counted but adds no label.
        if (QexAsyncHttpRequestResult* result = iContext->GetHttpResult())
            if (QexA5Parser* parser = result->GetQexA5Parser())
                for (int i = 1; i <= parser->GetRows().Size(); ++i)
                    labels.push_back(parser->GetRows()[i]->GetTag().ConvertToChar());
        return S_OK;
    }
    int completions = 0;
    unsigned int outcome = 0;
    std::vector<std::string> labels;
};

TEST(QexAsyncXZUQRequest, RunsEndToEndOnTheLoopbackServer) {
    PlmServerData data;
    std::string error;
    ASSERT_TRUE(data.LoadFile(HAVREL_TEST_DATA_DIR "/server/bolts.json", error)) << error;
    // The server takes over the loaded data, so data must not be read after this.
    PlmTestServer server(std::move(data));
    ASSERT_TRUE(server.Start());
    // Sessions are cleared before the connection is registered and again at the end, so that a
    // connection to this test's server is not left for the next one.
    QexIvdAsyncServices::ClearSessions();
    ASSERT_EQ(QexIvdAsyncServices::UpdateConnectionParameters(QexBinary(), "PLM1", server.Root() + "/", ""),
              S_OK);

    // The policy states in TCL, a query on bolts in JSON (answered from the fixture's set query).
    Args policies = Instruction(xZUQRequest::Get, xZUQRequest::ListPolicy);
    policies.SetCsvRowDefinition(Definition("result", {"policy", "states"}).Get());
    Args bolts = Instruction(xZUQRequest::Query, xZUQRequest::Bus);
    bolts.WhereClause = "name ~= 'M*'";
    bolts.SetCsvRowDefinition(Definition("bolts", {"physicalid", "name", "length", "tags"}).Get());
    struct Case {
        // A reference, not a copy: policies and bolts are locals that outlive the array.
        const Args& instruction;
        std::int32_t format;
        std::vector<std::string> labels;
    };
    const Case cases[] = {{policies, 0, {"result"}}, {bolts, 1, {"bolts"}}};
    for (const Case& c : cases) {
        QexAsyncXZUQRequest::Params params;
        params.instruction = c.instruction;
        // The constructor is given TCL in both cases, yet the second post asks for JSON in its
        // Accept header: format 1 in the parameters takes precedence over the answer type
        // argument.
        params.answerFormat = c.format;
        QexUloSR<QexAsyncXZUQRequest> request;
        request.Attach(new QexAsyncXZUQRequest(params, true, QexAsyncAnswer_TCL, 1));
        QexUloSR<Completion> callback;
        callback.Attach(new Completion);
        QexAsyncTasksFactory_NG factory;
        // One task variable runs through the three calls below: the group is created with it, the
        // physical task is placed under it, and it is then started and waited for.
        QexUuid task = QexUuid::Null();
        ASSERT_EQ(factory.CreateAsyncParallelLogicalTask("xZUQ_test", nullptr, task), S_OK);
        ASSERT_EQ(factory._CreatePhysicalTask(QexUuid(), request.Get(), callback.Get(), task), S_OK);
        // Waiting is what allows the callback to be read right after, and it also fixes the order
        // of the posts checked below.
        ASSERT_EQ(QexAsyncTasksServices_NG().StartAsyncTaskAndWait(task), S_OK);
        EXPECT_EQ(callback->completions, 1) << c.format;
        EXPECT_EQ(callback->outcome, 1u) << c.format;
        // The labels come from the parsed rows, so a match shows that the answer was read in the
        // requested format and gave exactly one row with the right tag.
        EXPECT_EQ(callback->labels, c.labels) << c.format;
    }
    const auto posted = server.Requests();
    // One post for each case, in the order of the array: policies first, then bolts.
    ASSERT_EQ(posted.size(), 2u);
    ASSERT_EQ(posted[0].calls.size(), 1u);
    EXPECT_EQ(posted[0].calls[0].function, "listPolicyStates");
    // The row definition's label travels as a call parameter and comes back as the row tag checked
    // above.
    EXPECT_EQ(posted[0].calls[0].Param("label"), "result");
    EXPECT_EQ(posted[1].Header("Accept"), "application/json; charset=UTF-8");
    // With no set lent by the pool the query brings its own: added, queried, deleted.
    ASSERT_EQ(posted[1].calls.size(), 3u) << posted[1].body;
    EXPECT_EQ(posted[1].calls[0].function, "add_set");
    EXPECT_EQ(posted[1].calls[1].function, "query_bus_set");
    EXPECT_EQ(posted[1].calls[1].Param("label"), "bolts");
    EXPECT_EQ(posted[1].calls[2].function, "delete_set");
    EXPECT_TRUE(server.Sets().empty()); // the query's own set was added and deleted
    QexIvdAsyncServices::ClearSessions();
}

TEST(QexAsyncXZUQRequest, ALogicalRequestIsCutIntoPhysicalRequestsByATasksBuilder) {
    PlmServerData data;
    std::string error;
    ASSERT_TRUE(data.LoadFile(HAVREL_TEST_DATA_DIR "/server/bolts.json", error)) << error;
    PlmTestServer server(std::move(data));
    ASSERT_TRUE(server.Start());
    QexIvdAsyncServices::ClearSessions();
    ASSERT_EQ(QexIvdAsyncServices::UpdateConnectionParameters(QexBinary(), "PLM1", server.Root() + "/", ""),
              S_OK);

    // 7,000 identifiers: three balanced parts, each a set query with a set of its own.
    QexAsyncXZUQRequest::Params params;
    // The instruction stays inside params, and the identifiers are appended there before the
    // logical request is made from it.
    params.instruction = Instruction(xZUQRequest::Query, xZUQRequest::Bus, "ids");
    for (int i = 0; i < 7000; ++i)
        params.instruction.ModifyObjectIdsList().Ids.Append(QexUuid());
    QexUloSR<QexAsyncXZUQRequest> logical;
    logical.Attach(new QexAsyncXZUQRequest(params, false, QexAsyncAnswer_TCL, 1));
    QexUloSR<Completion> callback;
    callback.Attach(new Completion);
    QexAsyncTasksFactory_NG factory;
    QexUuid task = QexUuid::Null();
    ASSERT_EQ(factory.CreateAsyncParallelLogicalTask("xZUQ_split", nullptr, task), S_OK);
    AsyncTasksBuilderSettings settings;
    // The test chooses the builder's id itself, because it needs the same id again to complete the
    // builder.
    settings.builderId = QexUuid();
    // The creator is a member function of the factory, handed over by pointer; the builder uses it
    // to turn the logical request's parts into tasks under the same group.
    ASSERT_EQ(factory._CreateTasksBuilder(settings, &QexAsyncTasksFactory_NG::_BasicTaskCreator,
                                          logical.Get(), callback.Get(), task),
              S_OK);
    // Completing the builder tells it that no more elements will come, so the remaining
    // identifiers can be cut. It comes before the start so that the group already holds its parts.
    ASSERT_EQ(QexAsyncTasksBuilderServices().CompleteAsyncTasksBuilder(settings.builderId), S_OK);
    ASSERT_EQ(QexAsyncTasksServices_NG().StartAsyncTaskAndWait(task), S_OK);
    EXPECT_EQ(callback->completions, 4); // three parts and the group's end
    const auto posted = server.Requests();
    ASSERT_EQ(posted.size(), 3u);
    std::size_t ids = 0;
    // The checks hold for each post by itself and for the total, so the order in which the
    // parallel parts arrive does not matter.
    for (const auto& request : posted) {
        ASSERT_EQ(request.calls.size(), 3u) << request.body;
        EXPECT_EQ(request.calls[1].function, "query_bus_set");
        const std::string rootids = request.calls[1].Param("rootids");
        // The identifiers are separated by commas, so a part of 2334 has 2333 commas and the 1 is
        // added back.
        ids += static_cast<std::size_t>(std::count(rootids.begin(), rootids.end(), ',')) + 1;
    }
    // 2334 + 2333 + 2333: the total shows that no identifier was dropped or sent twice at the
    // cuts.
    EXPECT_EQ(ids, 7000u);
    EXPECT_TRUE(server.Sets().empty());
    QexIvdAsyncServices::ClearSessions();
}

} // namespace
