// A flat-table read beside a business-object query, through the request services to the loopback
// server and back to the caller's callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <qex/QexAsyncEngineTesting.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexFunctionRegistry.h>
#include <qex/QexIvdAsyncServices.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexUloSR.h>

#include <havrel/QexAsyncXZUQUtils.h>
#include <havrel/QexPLMAsyncRequestServices.h>
#include <havrel/QexXZUQRequestFlatTable.h>

#include <plmtest/PlmTestServer.h>

#include "LoopbackPlm1.h"

#include "FlatTableTestSchema.h"

namespace {

// The loopback server's canned answers, one for each function and type. Only the flat-table rows
// carry a rowuuid, which is how the Recorder's output tells the two kinds of row apart.
constexpr const char* kData = R"({"answers": [
  {"function": "query_bus", "type": "Bolt", "rows": [{"type": "Bolt", "name": "M8 bolt", "revision": "A"}]},
  {"function": "query_flattablerow", "type": "FtParts", "rows": [
    {"rowuuid": "R1", "name": "first", "tags": ["a", "b"]},
    {"rowuuid": "R2", "name": "second", "tags": []}]}
]})";

// Every answer's rows as "tag:rowuuid-or-name"; safe from engine threads.
class Recorder : public QexIXZUQCallBack {
public:
    // Drains the answer into a local list first and takes the lock only to publish the result, so
    // the lock is not held while rows are read.
    HRESULT OnAnswer(QexIXZUQAnswer* answer) override {
        std::vector<std::string> seen;
        QexUnicodeString tag;
        QexUloKeyValueBlock values;
        while (answer->GetNextRow(tag, values) == S_OK) {
            QexUloAny value;
            QexUnicodeString text;
            // The rowuuid wins over the name: the first FtParts row becomes "FtParts:R1", not
            // "FtParts:first", while the bolt has no rowuuid and becomes "bolts:M8 bolt". A row
            // with neither keeps an empty text.
            if (SUCCEEDED(values.GetValue(QexUloKeyString("rowuuid"), value)) ||
                SUCCEEDED(values.GetValue(QexUloKeyString("name"), value)))
                value.GetString(text);
            seen.push_back(tag.str() + ":" + text.str());
        }
        const std::lock_guard<std::mutex> lock(_mutex);
        ++answers;
        // Replaces the earlier rows instead of adding to them, so after two answers this holds
        // just what the last one delivered.
        rows = seen;
        _changed.notify_all();
        return S_OK;
    }
    HRESULT OnSecondAnswer(QexIXZUQAnswer*) override { return E_NOTIMPL; }
    HRESULT OnTaskFailed() override {
        const std::lock_guard<std::mutex> lock(_mutex);
        ++failures;
        // Wakes the waiter on failure too, so a failed run ends the wait at once and not after the
        // full time limit.
        _changed.notify_all();
        return S_OK;
    }
    // Waits, bounded, for the given number of answers.
    bool WaitForAnswers(int count) {
        std::unique_lock<std::mutex> lock(_mutex);
        // The predicate is tested under the lock before any sleep, so an answer that came before
        // the call is not missed. It also holds after a failure, so a true result does not prove
        // that the count was reached; callers check failures as well.
        return _changed.wait_for(lock, std::chrono::seconds(20),
                                 [&] { return answers >= count || failures > 0; });
    }
    // Written under the mutex by the callbacks. The tests read these directly, after the
    // synchronous call or WaitForAnswers has returned.
    int answers = 0;
    int failures = 0;
    std::vector<std::string> rows;

private:
    std::mutex _mutex;
    std::condition_variable _changed;
};

class FlatTableRoad : public testing::Test {
protected:
    // The server has to be started before its port is passed to the connection, and the data
    // loaded before the server is built from it.
    void SetUp() override {
        FlatTableTestSchema::Register();
        QexFunctionRegistry::SetLibraryDirectory(QEX_XQL_LIBRARY_DIR);
        std::string error;
        ASSERT_TRUE(data.Load(kData, error)) << error;
        server = std::make_unique<PlmTestServer>(data);
        ASSERT_TRUE(server->Start());
        ASSERT_EQ(ConnectPlm1To(server->Port()), S_OK);
        recorder.Attach(new Recorder);
    }
    // The sessions, the adapter state and the library directory are set through static calls, so
    // they would outlive the fixture and reach the next test if they were not reset here.
    void TearDown() override {
        server->Stop();
        QexIvdAsyncServices::ClearSessions();
        QexPLMAdapterTesting::Reset();
        QexFunctionRegistry::SetLibraryDirectory("");
    }
    // Builds the same two-column master-view request each time; only the filter differs between
    // tests.
    static QexUloSR<QexXZUQRequestFlatTable> Parts(const QexPLMFTFilterOnAttrNodeDesc& filter) {
        QexUloArray<QexUloKeyString> columns;
        columns.Append(QexUloKeyString("name"));
        columns.Append(QexUloKeyString("tags"));
        QexUloSR<QexXZUQRequestFlatTable> r;
        r.Attach(new QexXZUQRequestFlatTable(QexUloKeyString(FlatTableTestSchema::kParts), columns,
                                             TableViewsCRUD::eMaster, filter));
        return r;
    }
    // One case-sensitive equality leaf under an AND node. With "it's" as the name, the clause that
    // reaches the server is name EQ 'it\'s'.
    static QexPLMFTFilterOnAttrNodeDesc NameIs(const char* name) {
        QexPLMFTFilterOnAttrNodeDesc filter(ConditionalOperator::eAnd);
        QexPLMFTFilterOnAttrDesc leaf(QexUloKeyString(FlatTableTestSchema::kParts), QexUloKeyString("name"),
                                      RelationalOperator::EQ, CaseSensitivity::eCaseSensitive);
        QexUloAny value;
        value.SetString(name);
        leaf.SetAnyValue(value);
        filter.Add(leaf);
        return filter;
    }
    static QexUloSR<QexXZUQRequestQueryBus> Bolts() {
        QexXZUQRequestQueryBus* raw = nullptr;
        QexPLMAsyncRequestServices::RequestQueryBusFactory(&raw, QexUloArray<QexXZUQRequestSelector>(), {},
                                                           "");
        QexUloSR<QexXZUQRequestQueryBus> r;
        r.Attach(raw);
        r->TypeName = QexUloKeyString("Bolt");
        // Sets a fixed label, because the rows come back with the label as their tag and the tests
        // compare it as text.
        r->SetLabel("bolts");
        return r;
    }
    PlmServerData data;
    std::unique_ptr<PlmTestServer> server;
    QexUloSR<Recorder> recorder;
    QexPLMAsyncRequestServices services;
};

TEST_F(FlatTableRoad, TheBuilderPartRunsFirstThenOneTaskReadsTheTable) {
    QexUloList<QexXZUQRequestBase> requests;
    const auto bolts = Bolts();
    const auto parts = Parts(NameIs("it's"));
    requests.Append(bolts.Get());
    requests.Append(parts.Get());
    QexAsyncEngineTesting::ClearRecord();
    // With false as the last argument the call returns after both answers, which is why the checks
    // below read the recorder without waiting.
    ASSERT_EQ(services.ExecuteXZUQQueries(requests, *recorder, false), S_OK);
    // Two logical tasks under the list's tag: the builder's, then one physical task of its own for the table.
    const QexAsyncEngineTesting::Record record = QexAsyncEngineTesting::GetRecord();
    ASSERT_EQ(record.logicalTasks.size(), 2u);
    for (const auto& task : record.logicalTasks)
        EXPECT_EQ(task.name, "xZUQ_MultiRequest");
    ASSERT_EQ(record.builders.size(), 1u);
    EXPECT_TRUE(record.builders[0].logicalTask == record.logicalTasks[0].id);
    int own = 0;
    // A null builder marks a physical task that no builder made. There must be just one, and it
    // must belong to the second logical task, the one for the table.
    for (const auto& task : record.physicalTasks)
        if (task.builder == QexUuid::Null()) {
            ++own;
            EXPECT_TRUE(task.logicalTask == record.logicalTasks[1].id);
        }
    EXPECT_EQ(own, 1);
    EXPECT_EQ(recorder->answers, 2);
    EXPECT_EQ(recorder->failures, 0);
    // The Recorder keeps only the last answer, so finding all three rows shows that the second
    // answer also carries the rows of the first. The bolt comes first because the builder part ran
    // first.
    EXPECT_EQ(recorder->rows, (std::vector<std::string>{"bolts:M8 bolt", "FtParts:R1", "FtParts:R2"}));
    const auto posted = server->Requests();
    ASSERT_EQ(posted.size(), 2u);
    // The bus query is the second call of its post, at index 1, whereas the table read is the only
    // call of its own post.
    EXPECT_EQ(posted[0].calls[1].function, "query_bus");
    ASSERT_EQ(posted[1].calls.size(), 1u);
    const PlmServerCall& read = posted[1].calls[0];
    EXPECT_EQ(read.function, "query_flattablerow");
    // Parts sets no label, so the table name serves as one and returns as the tag of the rows.
    EXPECT_EQ(read.Param("label"), "FtParts");
    EXPECT_EQ(read.Param("type"), "FtParts");
    EXPECT_EQ(read.Param("view"), "master");
    EXPECT_EQ(read.Param("select"), R"(["name","tags"])");
    // The apostrophe inside the name is escaped with a backslash; unescaped, it would end the
    // quoted value after "it".
    EXPECT_EQ(read.Param("where"), R"(name EQ 'it\'s')");
}

TEST_F(FlatTableRoad, StartedWithoutWaitingTheTableRowsReachTheCallbackLater) {
    {
        QexUloList<QexXZUQRequestBase> requests;
        const auto bolts = Bolts();
        const auto parts = Parts(QexPLMFTFilterOnAttrNodeDesc_Null);
        requests.Append(bolts.Get());
        requests.Append(parts.Get());
        ASSERT_EQ(services.ExecuteXZUQQueries(requests, *recorder, true), S_OK);
    }
    ASSERT_TRUE(recorder->WaitForAnswers(2));
    EXPECT_EQ(recorder->failures, 0);
    // The two tasks end in either order; the last answer holds every row.
    std::vector<std::string> rows = recorder->rows;
    // Sorting removes the dependence on which task ended first. Upper case sorts before lower case
    // in byte order, so "FtParts" comes before "bolts" in the expected list.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"FtParts:R1", "FtParts:R2", "bolts:M8 bolt"}));
}

TEST_F(FlatTableRoad, AFlatTableThatCannotBeConvertedStartsNoTask) {
    QexCheckCapture checks;
    QexUloList<QexXZUQRequestBase> requests;
    const auto bolts = Bolts();
    // An AND node without any leaf cannot be written as a clause, so this request fails to
    // convert.
    const auto parts = Parts(QexPLMFTFilterOnAttrNodeDesc(ConditionalOperator::eAnd));
    requests.Append(bolts.Get());
    requests.Append(parts.Get());
    EXPECT_TRUE(FAILED(services.ExecuteXZUQQueries(requests, *recorder, false)));
    // The counters only go up, so a sum of zero means that neither callback ran. The bolt query
    // would convert on its own, yet it is not sent either: one bad request stops the whole list.
    EXPECT_EQ(recorder->answers + recorder->failures, 0);
    EXPECT_TRUE(server->Requests().empty());
}

} // namespace
