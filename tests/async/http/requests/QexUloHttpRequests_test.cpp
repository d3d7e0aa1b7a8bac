/*
 * Covers the request classes and the header store they share. Each class fixes its method, while
 * URL, protocol version, service name and headers are held by the request and can be changed after
 * construction. The request line is put together from the current values whenever it is asked for.
 * Headers are grouped by name, and a header that contains a line break is refused with
 * E_INVALIDARG before it is stored.
 */
#include <gtest/gtest.h>

#include <qex/QexUloSR.h>

#include <havrel/QexUloHttpConstants.h>
#include <havrel/QexUloHttpDelete.h>
#include <havrel/QexUloHttpGet.h>
#include <havrel/QexUloHttpHead.h>
#include <havrel/QexUloHttpOptions.h>
#include <havrel/QexUloHttpPatch.h>
#include <havrel/QexUloHttpPost.h>
#include <havrel/QexUloHttpPut.h>
#include <havrel/QexUloHttpTrace.h>

namespace {

const QexUloHttpConstants& k = QexUloHttpConstants::s();

// Creates any request class through the common base type, so R must derive from QexUloHttpRequest
// and accept a URL. The holder takes over the initial reference and passes it on to the caller.
template <class R> QexUloSR<QexUloHttpRequest> Make(const char* url) {
    QexUloSR<QexUloHttpRequest> r;
    r.Attach(new R(url));
    return r;
}

TEST(QexUloHttpRequest, EachMethodClassAnswersItsInternedMethod) {
    struct Case {
        QexUloSR<QexUloHttpRequest> request;
        const QexUloKeyString& method;
    };
    const Case cases[] = {
        {Make<QexUloHttpGet>("u"), k.Get},         {Make<QexUloHttpHead>("u"), k.Head},
        {Make<QexUloHttpOptions>("u"), k.Options}, {Make<QexUloHttpTrace>("u"), k.Trace},
        {Make<QexUloHttpDelete>("u"), k.Delete},   {Make<QexUloHttpPost>("u"), k.Post},
        {Make<QexUloHttpPut>("u"), k.Put},         {Make<QexUloHttpPatch>("u"), k.Patch},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].request->GetMethod(), cases[i].method) << i;
}

TEST(QexUloHttpRequest, StartsAsAPlainHttp11Request) {
    auto get = Make<QexUloHttpGet>("http://127.0.0.1:8080/x");
    EXPECT_EQ(get->GetRequestLine(), "GET http://127.0.0.1:8080/x HTTP/1.1");
    EXPECT_EQ(get->GetServiceName(), "NotDefined");
    EXPECT_TRUE(get->GetRequestExtType().IsEmpty());
    EXPECT_TRUE(get->GetAnswerExtType().IsEmpty());
    get->SetProtocolVersion(QexUloHttpProtocolVersion(k.Http, 1, 0));
    // A bare path is accepted as it stands and appears unchanged in the request line; no host is
    // put in front of it.
    get->SetURL("/y");
    EXPECT_EQ(get->GetRequestLine(), "GET /y HTTP/1.0");
}

TEST(QexUloHttpMessage, KeepsHeadersByNameInTheOrderAdded) {
    auto post = Make<QexUloHttpPost>("u");
    ASSERT_EQ(post->AddHeader(k.Accept, "b"), S_OK);
    ASSERT_EQ(post->AddHeader(QexUloHttpHeader(k.ContentType, "text/plain")), S_OK);
    ASSERT_EQ(post->AddHeader(k.Accept, "a"), S_OK);
    // The headers went in as Accept b, Content-Type, Accept a. They come back with both Accept
    // entries together, and b still precedes a because values aren't sorted.
    const auto all = post->GetAllHeaders();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].ToString(), "Accept: b");
    EXPECT_EQ(all[1].ToString(), "Accept: a");
    EXPECT_EQ(all[2].ToString(), "Content-Type: text/plain");
    EXPECT_EQ(post->GetHeaders(k.Accept).size(), 2u);

    // Removing a header object needs both name and value to match, so "Accept: a" stays.
    // RemoveHeaders below takes a name and drops every value under it.
    post->RemoveHeader(QexUloHttpHeader(k.Accept, "b"));
    ASSERT_EQ(post->GetHeaders(k.Accept).size(), 1u);
    EXPECT_EQ(post->GetHeaders(k.Accept)[0].GetValue(), "a");
    post->RemoveHeaders(k.Accept);
    EXPECT_FALSE(post->ContainsHeader(k.Accept));
    EXPECT_TRUE(post->ContainsHeader(k.ContentType));
    post->RemoveAllHeaders();
    EXPECT_TRUE(post->GetAllHeaders().empty());
}

TEST(QexUloHttpMessage, RefusesHeadersThatWouldStartAnotherLine) {
    auto get = Make<QexUloHttpGet>("u");
    EXPECT_EQ(get->AddHeader(k.Accept, "a\r\nCookie: stolen"), E_INVALIDARG);
    EXPECT_EQ(get->AddHeader(QexUloKeyString("X-A\n"), "v"), E_INVALIDARG);
    // A refused header leaves no trace in the message, not even its name.
    EXPECT_TRUE(get->GetAllHeaders().empty());
}

} // namespace
