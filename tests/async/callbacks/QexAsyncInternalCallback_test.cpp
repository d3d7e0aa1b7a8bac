/*
 * Checks how QexAsyncInternalCallback turns completed task contexts into calls on the caller's
 * callback. Part builds a finished context whose rows are parsed from JSON, GroupEnd builds the
 * aggregate context that closes a group, and Fixture feeds both to the callback under test, which
 * reports to a Recorder. Parts that share a group identifier belong to one split request and wait
 * for its end, while a part with the null identifier is reported at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <qex/QexA5CsvRowDefinition.h>
#include <qex/QexA5JsonParser.h>
#include <qex/QexAsyncHttpRequestResult.h>
#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexAsyncTaskExtension.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloSR.h>

#include <havrel/QexAsyncInternalCallback.h>

namespace {

// Records what the caller's callback receives: "answer:<tags>" or "failed".
class Recorder : public QexIXZUQCallBack {
public:
    // Drains the answer until GetNextRow returns something other than S_OK. Two rows of "a" and
    // one of "b" give "answer:a,a,b,", and an answer without rows gives just "answer:".
    HRESULT OnAnswer(QexIXZUQAnswer* answer) override {
        std::string entry = "answer:";
        QexUnicodeString tag;
        QexUloKeyValueBlock values;
        while (answer->GetNextRow(tag, values) == S_OK)
            entry += tag.str() + ",";
        calls.push_back(entry);
        return S_OK;
    }
    HRESULT OnSecondAnswer(QexIXZUQAnswer*) override { return E_NOTIMPL; }
    HRESULT OnTaskFailed() override {
        calls.push_back("failed");
        return S_OK;
    }
    std::vector<std::string> calls;
};

// A finished part whose answer, parsed from the JSON text, holds rows of the given label.
QexAsyncTaskContextBase_NG Part(const char* label, int rows, const QexUuid& group,
                                const char* globalError = nullptr) {
    QexUloSR<QexA5::CsvRowDefinition> definition;
    definition.Attach(new QexA5::CsvRowDefinition(QexUloKeyString(), QexUloKeyString(label)));
    definition->Configure();
    QexUloList<QexA5::CsvRowDefinition> definitions;
    definitions.Append(definition.Get());
    QexUloSR<QexA5JsonParser> parser;
    parser.Attach(new QexA5JsonParser);
    parser->Configure(definitions);
    std::string body = R"({"xzuq_response": {"body": [)";
    // Rows are numbered from 1, with a comma before each but the first. With rows at 0 the body
    // stays an empty array: a finished part that adds nothing.
    for (int i = 1; i <= rows; ++i)
        body += std::string(i > 1 ? "," : "") + R"({"label": ")" + label + R"(", "row": )" +
                std::to_string(i) + R"(, "values": {}})";
    body += "]";
    // The error goes beside the "body" array, inside "xzuq_response", so the array has to be
    // closed first.
    if (globalError)
        body += std::string(R"(, "global error": ")") + globalError + "\"";
    body += "}}";
    parser->ScanChunk(body.data(), body.size(), true);
    QexUloSR<QexAsyncHttpRequestResult> result;
    result.Attach(new QexAsyncHttpRequestResult);
    result->SetHTTPStatus(200);
    result->SetQexA5Parser(parser.Get());
    QexUloSR<QexAsyncTaskExtension> extension;
    extension.Attach(new QexAsyncTaskExtension);
    extension->SetHttpResult(result.Get());
    QexAsyncTaskContextBase_NG context;
    // These settings together make a part that counts as succeeded. The failure tests start from
    // them and spoil one at a time.
    context.SetCompletion(true);
    context.SetState(QexAsyncTaskContextBase_NG::kStateDone);
    context.SetOutcome(QexAsyncTaskContextBase_NG::kOutcomeSucceeded);
    context.SetGroupId(group);
    context.SetExtension(extension.Get());
    return context;
}

// Carries no extension and so no rows. The aggregate flag is what tells it from a part of the same
// group.
QexAsyncTaskContextBase_NG GroupEnd(const QexUuid& group, unsigned int outcome) {
    QexAsyncTaskContextBase_NG context;
    context.SetCompletion(true);
    context.SetAggregate(true);
    context.SetState(QexAsyncTaskContextBase_NG::kStateDone);
    context.SetOutcome(outcome);
    context.SetGroupId(group);
    return context;
}

struct Fixture {
    Fixture() {
        // The recorder has to exist first, because the callback is built on a reference to it.
        // Declared in the same order, the members are destroyed with the callback going first.
        recorder.Attach(new Recorder);
        callback.Attach(new QexAsyncInternalCallback(*recorder));
    }
    // Takes the context by value: OnTaskCompleted wants a pointer it may write through, and the
    // cases below are const.
    void Complete(QexAsyncTaskContextBase_NG context) { callback->OnTaskCompleted(&context); }
    QexUloSR<Recorder> recorder;
    QexUloSR<QexAsyncInternalCallback> callback;
};

TEST(QexAsyncInternalCallback, ASplitRequestAnswersOnceWithTheRowsOfEveryPart) {
    Fixture f;
    const QexUuid group;
    f.Complete(Part("a", 2, group));
    f.Complete(Part("b", 1, group));
    f.Complete(Part("c", 0, group));
    // Three finished parts report nothing yet; only the group's end may release the answer.
    EXPECT_TRUE(f.recorder->calls.empty());
    f.Complete(GroupEnd(group, QexAsyncTaskContextBase_NG::kOutcomeSucceeded));
    EXPECT_EQ(f.recorder->calls, (std::vector<std::string>{"answer:a,a,b,"}));
    // A second group of the same execution answers again with everything gathered so far.
    f.Complete(Part("d", 1, QexUuid::Null()));
    EXPECT_EQ(f.recorder->calls.back(), "answer:a,a,b,d,");
}

// Each case breaks one thing in a part that would otherwise succeed. Comparing the whole list with
// a single "failed" also catches a second failure or an answer that follows it.
TEST(QexAsyncInternalCallback, AFailureIsReportedOnceAndNeverFollowedByAnAnswer) {
    struct Case {
        const char* name;
        QexAsyncTaskContextBase_NG context;
    };
    QexAsyncTaskContextBase_NG notRun = Part("a", 1, QexUuid::Null());
    notRun.SetStatus(QexAsyncTaskContextBase_NG::kStatusNotRun);
    QexAsyncTaskContextBase_NG failed = Part("a", 1, QexUuid::Null());
    failed.SetOutcome(QexAsyncTaskContextBase_NG::kOutcomeFailed);
    QexAsyncTaskContextBase_NG notDone = Part("a", 1, QexUuid::Null());
    notDone.SetState(3);
    QexAsyncTaskContextBase_NG noExtension = Part("a", 1, QexUuid::Null());
    noExtension.SetExtension(nullptr);
    const Case cases[] = {{"status -3", notRun},
                          {"outcome 2", failed},
                          {"not done", notDone},
                          {"no extension", noExtension},
                          {"global error", Part("a", 1, QexUuid::Null(), "server down")}};
    for (const Case& c : cases) {
        // A new fixture for each case keeps rows and calls of an earlier case out of this one.
        Fixture f;
        f.Complete(c.context);
        EXPECT_EQ(f.recorder->calls, (std::vector<std::string>{"failed"})) << c.name;
    }
}

TEST(QexAsyncInternalCallback, AFailedPartFailsItsGroupOnceWhileOtherRowsStay) {
    Fixture f;
    const QexUuid group;
    f.Complete(Part("a", 1, group));
    QexAsyncTaskContextBase_NG failed = Part("b", 1, group);
    failed.SetOutcome(QexAsyncTaskContextBase_NG::kOutcomeFailed);
    f.Complete(failed);
    // The group's end repeats the failed outcome and must not add a second "failed".
    f.Complete(GroupEnd(group, QexAsyncTaskContextBase_NG::kOutcomeFailed));
    EXPECT_EQ(f.recorder->calls, (std::vector<std::string>{"failed"}));
    f.Complete(Part("c", 1, QexUuid::Null()));
    // The row of "a" was gathered before the failure and is still given, while the failed part's
    // "b" is left out.
    EXPECT_EQ(f.recorder->calls.back(), "answer:a,c,");
}

TEST(QexAsyncInternalCallback, TracesTheServerGlobalError) {
    QexTraceCapture traces;
    Fixture f;
    f.Complete(Part("a", 1, QexUuid::Null(), "server down"));
    bool found = false;
    // Looks through all traces, so others may be written before or after the expected one.
    for (const auto& t : traces.XmlTraces())
        found = found || t.text == "Global Error catched: server down";
    EXPECT_TRUE(found);
}

} // namespace
