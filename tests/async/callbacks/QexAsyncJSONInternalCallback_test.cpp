/*
 * Checks that QexAsyncJSONInternalCallback gives a finished task's answer to a JSProcedureCB as a
 * parsed document, or else leaves it with E_FAIL and one trace. Finished builds a context that
 * counts as succeeded, and the test runs a table of altered contexts through a new callback and
 * answer object each time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <qex/QexAsyncHttpRequestResult.h>
#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexAsyncTaskExtension.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloSR.h>

#include <havrel/JSProcedureCB.h>
#include <havrel/QexAsyncJSONInternalCallback.h>

namespace {

QexAsyncTaskContextBase_NG Finished(const char* body, bool withAnswer = true) {
    QexUloSR<QexAsyncHttpRequestResult> result;
    result.Attach(new QexAsyncHttpRequestResult);
    result->SetHTTPStatus(200);
    // Without this call the result has its status 200 but no answer, which is a different case
    // from an empty one.
    if (withAnswer)
        result->SetHTTPFullAnswer(body);
    QexUloSR<QexAsyncTaskExtension> extension;
    extension.Attach(new QexAsyncTaskExtension);
    extension->SetHttpResult(result.Get());
    QexAsyncTaskContextBase_NG context;
    context.SetCompletion(true);
    context.SetState(QexAsyncTaskContextBase_NG::kStateDone);
    context.SetOutcome(QexAsyncTaskContextBase_NG::kOutcomeSucceeded);
    context.SetExtension(extension.Get());
    return context;
}

TEST(QexAsyncJSONInternalCallback, GivesTheParsedDocumentOrOneFailure) {
    struct Case {
        const char* name;
        QexAsyncTaskContextBase_NG context;
        HRESULT status;
    };
    QexAsyncTaskContextBase_NG failedTask = Finished("{}");
    failedTask.SetStatus(QexAsyncTaskContextBase_NG::kStatusNotRun);
    QexAsyncTaskContextBase_NG outcomeZero = Finished("{}");
    outcomeZero.SetOutcome(0); // the document road asks for exactly 1
    const Case cases[] = {{"document", Finished(R"({"count": 3})"), S_OK},
                          // A document that does not parse still reaches the caller, as a failure.
                          {"not JSON", Finished(R"({"count": )"), E_FAIL},
                          {"no answer", Finished("", false), E_FAIL},
                          {"failed task", failedTask, E_FAIL},
                          {"outcome 0", outcomeZero, E_FAIL}};
    for (const Case& c : cases) {
        QexCheckCapture checks;
        // Lives for one case only, so the single record expected below cannot come from an earlier
        // case.
        QexTraceCapture traces;
        QexUloSR<JSProcedureCB> answer;
        answer.Attach(new JSProcedureCB);
        QexUloSR<QexAsyncJSONInternalCallback> callback;
        callback.Attach(new QexAsyncJSONInternalCallback(*answer));
        // A copy, since the case is const and OnTaskCompleted takes a pointer to a context it may
        // change.
        QexAsyncTaskContextBase_NG context = c.context;
        callback->OnTaskCompleted(&context);
        EXPECT_EQ(answer->GetStatus(), c.status) << c.name;
        if (c.status == S_OK) {
            // Starts at 0 so that a read which sets nothing cannot pass for 3.
            std::int64_t count = 0;
            QexUloAny item;
            ASSERT_EQ(answer->GetResult().GetMapItem(QexUloKeyString("count"), item), S_OK);
            item.GetLong(count);
            EXPECT_EQ(count, 3);
        } else {
            const auto records = traces.XmlTraces();
            // An assertion rather than an expectation: with no record, the reads of records[0]
            // below would go past the end.
            ASSERT_EQ(records.size(), 1u) << c.name;
            EXPECT_EQ(records[0].text, "JSProcedureCB::OnTaskFailed - Status set to E_FAIL.");
            EXPECT_EQ(records[0].topic, "JSPROC");
        }
    }
}

} // namespace
