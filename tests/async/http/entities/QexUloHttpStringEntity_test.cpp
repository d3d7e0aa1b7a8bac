/*
 * Checks the entity that carries a request or response body as a string: its default labels, its
 * length in bytes and the streams it gives out. Content reads the entity through GetContent and
 * QexUloIOUtils, the same route a consumer takes. The last test follows a response body from a
 * task result through HttpCallback into an entity, where the buffer is moved and not shared.
 */
#include <gtest/gtest.h>

#include <string>

#include <qex/QexAsyncTaskContextBase_NG.h>
#include <qex/QexUloSR.h>

#include <havrel/HttpCallback.h>
#include <havrel/QexUloHttpConstants.h>
#include <havrel/QexUloHttpStringEntity.h>
#include <havrel/QexUloIOUtils.h>

namespace {

std::string Content(QexUloHttpEntity& entity) {
    // GetContent requires a null output pointer on entry and returns a stream the caller must
    // release, hence the null start and the Attach.
    QexIUloInputStream* raw = nullptr;
    EXPECT_EQ(entity.GetContent(raw), S_OK);
    QexUloSR<QexIUloInputStream> stream;
    stream.Attach(raw);
    QexUloUTF8String text;
    EXPECT_EQ(QexUloIOUtils::ToString(stream.Get(), text), S_OK);
    return std::string(text.View());
}

TEST(QexUloHttpStringEntity, HoldsItsBodyAndContentType) {
    QexUloSR<QexUloHttpStringEntity> utf8;
    utf8.Attach(new QexUloHttpStringEntity(QexUloUTF8String("héllo")));
    EXPECT_EQ(utf8->GetContentType().ToString(), "Content-Type: text/plain; charset=UTF-8");
    EXPECT_TRUE(utf8->GetContentEncoding().IsNull());
    // The length counts bytes and not characters: "héllo" has five letters, but é takes two bytes
    // in UTF-8, which makes 6.
    EXPECT_EQ(utf8->GetContentLength(), 6);
    EXPECT_EQ(Content(*utf8), "héllo");
    EXPECT_EQ(Content(*utf8), "héllo"); // repeatable
    EXPECT_TRUE(utf8->IsRepeatable());
    EXPECT_FALSE(utf8->IsStreaming());
    EXPECT_FALSE(utf8->IsChunked());

    QexUloSR<QexUloHttpStringEntity> json;
    json.Attach(
        new QexUloHttpStringEntity(QexUloUTF8String("{}"), QexUloHttpContentType::CreateApplicationJson()));
    EXPECT_EQ(json->GetContentType().GetValue(), "application/json; charset=UTF-8");

    QexUloSR<QexUloHttpStringEntity> unicode;
    unicode.Attach(new QexUloHttpStringEntity(QexUnicodeString("text")));
    EXPECT_EQ(Content(*unicode), "text");

    QexUloSR<QexUloHttpStringEntity> none;
    none.Attach(new QexUloHttpStringEntity);
    EXPECT_EQ(none->GetContentLength(), 0);
    EXPECT_EQ(Content(*none), "");
    // The cast only provides some non-null pointer; the test never uses it as a stream.
    QexIUloInputStream* taken = reinterpret_cast<QexIUloInputStream*>(none.Get());
    EXPECT_EQ(none->GetContent(taken), E_INVALIDARG); // the output must be null on entry
}

TEST(QexUloHttpStringEntity, TheStreamOutlivesTheEntity) {
    QexUloSR<QexUloHttpStringEntity> entity;
    entity.Attach(new QexUloHttpStringEntity(QexUloUTF8String("kept")));
    QexIUloInputStream* raw = nullptr;
    ASSERT_EQ(entity->GetContent(raw), S_OK);
    QexUloSR<QexIUloInputStream> stream;
    stream.Attach(raw);
    // Drops the test's only reference to the entity before the first read, so the stream must keep
    // the text available by itself.
    entity.Reset();
    QexUloUTF8String text;
    ASSERT_EQ(QexUloIOUtils::ToString(stream.Get(), text), S_OK);
    EXPECT_EQ(text, "kept");
}

TEST(QexUloHttpStringEntity, TakesOverTheCallbacksAnswer) {
    QexUloSR<QexAsyncHttpRequestResult> result;
    result.Attach(new QexAsyncHttpRequestResult);
    result->SetHTTPStatus(200);
    result->SetHTTPFullAnswer("answer");
    QexUloSR<QexAsyncTaskExtension> extension;
    extension.Attach(new QexAsyncTaskExtension);
    extension->SetHttpResult(result.Get());
    QexAsyncTaskContextBase_NG context;
    context.SetExtension(extension.Get());
    QexUloSR<HttpCallback> callback;
    callback.Attach(new HttpCallback);
    // The callback is called directly with a hand-built context, so no engine runs. The result has
    // to be in the extension, and the extension in the context, before this call.
    callback->OnTaskCompleted(&context);

    QexUloSR<QexUloHttpStringEntity> entity;
    entity.Attach(new QexUloHttpStringEntity);
    // Moving from a null callback is allowed and leaves the entity empty.
    entity->MoveContent(nullptr);
    EXPECT_EQ(entity->GetContentLength(), 0);
    entity->MoveContent(callback.Get());
    EXPECT_EQ(entity->GetContentLength(), 6);
    EXPECT_EQ(Content(*entity), "answer");
    // After the move the callback holds neither buffer nor length, so the six bytes of "answer"
    // have one owner.
    EXPECT_EQ(callback->GetBuffer(), nullptr);
    EXPECT_EQ(callback->GetLength(), 0);
}

} // namespace
