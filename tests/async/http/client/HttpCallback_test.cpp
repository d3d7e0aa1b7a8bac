/*
 * Checks what HttpCallback keeps from a completed task: the status and bytes of the answer, or 456
 * and no buffer when there is none. ContextWith wraps a result in the extension through which the
 * callback reaches it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexUloSR.h>

#include <havrel/HttpCallback.h>

namespace {

QexAsyncTaskContextBase_NG ContextWith(QexAsyncHttpRequestResult* result) {
    QexUloSR<QexAsyncTaskExtension> extension;
    extension.Attach(new QexAsyncTaskExtension);
    extension->SetHttpResult(result);
    QexAsyncTaskContextBase_NG context;
    context.SetExtension(extension.Get());
    return context;
}

TEST(HttpCallback, KeepsTheAnswerAndItsStatus) {
    QexUloSR<QexAsyncHttpRequestResult> result;
    result.Attach(new QexAsyncHttpRequestResult);
    result->SetHTTPStatus(201);
    result->SetHTTPFullAnswer("made");
    QexAsyncTaskContextBase_NG context = ContextWith(result.Get());
    QexUloSR<HttpCallback> callback;
    callback.Attach(new HttpCallback);
    ASSERT_EQ(callback->OnTaskCompleted(&context), S_OK);
    EXPECT_EQ(callback->GetStatus(), 201);
    ASSERT_EQ(callback->GetLength(), 4);
    // The length of 4 leaves out the closing zero, which this comparison still needs in the
    // buffer.
    EXPECT_STREQ(callback->GetBuffer(), "made");
    std::int64_t length = 0;
    // Ownership passes to the caller: the callback's own pointer is null afterwards, and the
    // buffer has to be released with std::free.
    char* taken = callback->TakeAnswer(length);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(callback->GetBuffer(), nullptr);
    std::free(taken);
}

TEST(HttpCallback, NoResultOrNoAnswerLeaves456) {
    QexCheckCapture checks;
    QexUloSR<HttpCallback> callback;
    callback.Attach(new HttpCallback);
    QexAsyncTaskContextBase_NG bare;
    EXPECT_EQ(callback->OnTaskCompleted(&bare), S_OK);
    EXPECT_EQ(callback->OnTaskCompleted(nullptr), S_OK);
    // One failed check for the context without an extension and one for the null pointer, though
    // both calls return S_OK.
    EXPECT_EQ(checks.Failed().size(), 2u);

    QexUloSR<QexAsyncHttpRequestResult> result;
    result.Attach(new QexAsyncHttpRequestResult);
    result->SetHTTPStatus(200); // a status without an answer stream
    QexAsyncTaskContextBase_NG context = ContextWith(result.Get());
    EXPECT_EQ(callback->OnTaskCompleted(&context), S_OK);
    // The 200 is not kept, because a status counts only together with an answer.
    EXPECT_EQ(callback->GetStatus(), 456);
    EXPECT_EQ(callback->GetBuffer(), nullptr);
    EXPECT_EQ(callback->GetLength(), 0);
}

} // namespace
