/*
 * Pins down the small value types that HTTP messages are built from: interned constants, header,
 * protocol version, status line and content type. Their printed forms end up on the wire, so the
 * tests compare exact text, including spaces and line breaks. Comparison and hashing are checked
 * against written-out rules. The content type tests cover parsing from a header, building from
 * keys and the fixed factory values, with refused input reported as E_INVALIDARG.
 */
#include <gtest/gtest.h>

#include <string>

#include <havrel/QexUloHttpConstants.h>
#include <havrel/QexUloHttpContentType.h>
#include <havrel/QexUloHttpHeader.h>
#include <havrel/QexUloHttpProtocolVersion.h>
#include <havrel/QexUloHttpStatusLine.h>

namespace {

const QexUloHttpConstants& k = QexUloHttpConstants::s();

TEST(QexUloHttpConstants, HoldsTheTwentyFiveKeysInOrder) {
    // Position matters here, since k[i] is compared with entry i. A key inserted in the middle
    // shifts the ones behind it, so this list and the table have to change together.
    const char* expected[QexUloHttpConstants::kCount] = {"GET",
                                                         "HEAD",
                                                         "OPTIONS",
                                                         "TRACE",
                                                         "DELETE",
                                                         "POST",
                                                         "PATCH",
                                                         "PUT",
                                                         "Content-Type",
                                                         "Content-Encoding",
                                                         "Accept",
                                                         "SecurityContext",
                                                         "; charset=",
                                                         "application/json",
                                                         "application/xml",
                                                         "application/octet-stream",
                                                         "text/plain",
                                                         "text/html",
                                                         "text/xml",
                                                         "UTF-8",
                                                         "UTF-16",
                                                         "US-ASCII",
                                                         "ASCII",
                                                         "ISO-8859-1",
                                                         "HTTP"};
    for (int i = 0; i < QexUloHttpConstants::kCount; ++i) {
        EXPECT_EQ(std::string(k[i].GetText()), expected[i]) << i;
        EXPECT_EQ(k[i], QexUloKeyString(expected[i])) << i; // interned: the same key
    }
    // Repeated calls to s() return the same object, which is what lets other code hold references
    // to its keys.
    EXPECT_EQ(&QexUloHttpConstants::s(), &k);
}

TEST(QexUloHttpHeader, PrintsComparesAndHashes) {
    const QexUloHttpHeader accept(k.Accept, "text/plain");
    EXPECT_EQ(accept.ToString(), "Accept: text/plain");
    EXPECT_FALSE(accept.IsNull());
    EXPECT_TRUE(QexUloHttpHeader().IsNull());
    // With equal names the value decides: "text/plain" comes before "text/xml" because p precedes
    // x.
    EXPECT_LT(accept.Compare(QexUloHttpHeader(k.Accept, "text/xml")), 0);
    // The name outweighs the value: "a" alone would sort before "text/plain", yet the Content-Type
    // header comes after the Accept one.
    EXPECT_GT(QexUloHttpHeader(k.ContentType, "a").Compare(accept), 0);
    EXPECT_EQ(accept.Compare(QexUloHttpHeader(QexUloKeyString("Accept"), "text/plain")), 0);
    // The hash starts from 31, adds the name's hash, multiplies by 31 and adds the value's hash.
    // With hashes 2 and 5, for instance, that is (2 + 31) * 31 + 5 = 1028. The arithmetic is
    // unsigned, so large sums wrap around instead of overflowing.
    const std::uint32_t expected =
        (k.Accept.ComputeHashKey() + 31u) * 31u + QexUnicodeString("text/plain").ComputeHashKey();
    EXPECT_EQ(accept.ComputeHashKey(), expected);
}

TEST(QexUloHttpHeader, LineBreaksMakeAHeaderUnsafe) {
    EXPECT_TRUE(QexUloHttpHeader(k.Accept, "a b").IsSafe());
    // A carriage return or line feed would end the header line and let the rest pass as another
    // header. Either character alone is enough to make the header unsafe, in the name as well as
    // in the value, whereas a plain space is accepted.
    EXPECT_FALSE(QexUloHttpHeader(k.Accept, "a\r\nX-Evil: 1").IsSafe());
    EXPECT_FALSE(QexUloHttpHeader(k.Accept, "a\nb").IsSafe());
    EXPECT_FALSE(QexUloHttpHeader(QexUloKeyString("X\rY"), "a").IsSafe());
}

TEST(QexUloHttpProtocolVersion, PrintsComparesAndHashes) {
    const QexUloHttpProtocolVersion v11(k.Http, 1, 1), v10(k.Http, 1, 0);
    EXPECT_TRUE(QexUloHttpProtocolVersion().IsNull());
    EXPECT_FALSE(v11.IsNull());
    EXPECT_EQ(v11.ToString(), "HTTP/1.1");
    // Versions compare to exactly -1, 0 or 1, while for headers only the sign is checked.
    EXPECT_EQ(v10.Compare(v11), -1);
    EXPECT_EQ(v11.Compare(v10), 1);
    EXPECT_EQ(v11.Compare(QexUloHttpProtocolVersion(k.Http, 1, 1)), 0);
    // The major number is compared before the minor one, so 2.0 is above 1.1 although its minor
    // number is smaller.
    EXPECT_EQ(QexUloHttpProtocolVersion(k.Http, 2, 0).Compare(v11), 1);
    // Follows the same scheme as the header hash, with the major and minor numbers as two further
    // steps. A name hash of 2 would give (33 * 31 + 1) * 31 + 1 = 31745 for version 1.1.
    EXPECT_EQ(v11.ComputeHashKey(), ((k.Http.ComputeHashKey() + 31u) * 31u + 1u) * 31u + 1u);
}

TEST(QexUloHttpStatusLine, PrintsVersionCodeAndPhrase) {
    const QexUloHttpProtocolVersion v11(k.Http, 1, 1);
    EXPECT_EQ(QexUloHttpStatusLine(v11, 200, "OK").ToString(), "HTTP/1.1 200 OK\r\n");
    // Without a phrase the separating space stays, so the line ends in "404 " and the line break.
    EXPECT_EQ(QexUloHttpStatusLine(v11, 404).ToString(), "HTTP/1.1 404 \r\n");
}

TEST(QexUloHttpContentType, ReadsTypeAndCharsetFromTheHeader) {
    struct Case {
        const char* value;
        HRESULT hr;
        const char* mime;
        const char* charset;
    };
    // A lone charset parameter is the only one accepted, and an empty charset counts as none.
    // Quotes, a comma-separated list, a second parameter, a parameter other than charset and an
    // empty value are all refused.
    const Case cases[] = {
        {"text/xml; charset=UTF-8", S_OK, "text/xml", "UTF-8"},
        {"text/plain", S_OK, "text/plain", ""},
        {"text/plain; charset=", S_OK, "text/plain", ""},
        {"text/\"plain\"", E_INVALIDARG, "", ""},
        {"text/plain, text/xml", E_INVALIDARG, "", ""},
        {"text/plain; charset=UTF-8; x=1", E_INVALIDARG, "", ""},
        {"text/plain; q=1", E_INVALIDARG, "", ""},
        {"", E_INVALIDARG, "", ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each case starts from a fresh null type, so a refused value can't show the mime type or
        // charset of the case before it.
        QexUloHttpContentType type = QexUloHttpContentType::CreateNull();
        ASSERT_EQ(QexUloHttpContentType::Create(QexUloHttpHeader(k.ContentType, cases[i].value), type),
                  cases[i].hr)
            << i;
        EXPECT_EQ(std::string(type.GetMimeType().GetText()), cases[i].mime) << i;
        EXPECT_EQ(std::string(type.GetCharset().GetText()), cases[i].charset) << i;
    }
    QexUloHttpContentType type = QexUloHttpContentType::CreateNull();
    // The value is valid by itself; the refusal comes from the header's name, which must be
    // Content-Type.
    EXPECT_EQ(QexUloHttpContentType::Create(QexUloHttpHeader(k.Accept, "text/plain"), type), E_INVALIDARG);
    EXPECT_TRUE(type.IsNull());
}

TEST(QexUloHttpContentType, FactoriesGiveTheirFixedTypes) {
    struct Case {
        const QexUloHttpContentType& type;
        const char* text;
    };
    // The default charset differs by type: JSON and plain text use UTF-8, while both XML types and
    // HTML use ISO-8859-1. Octet-stream has none, so its text ends after the mime type.
    const Case cases[] = {
        {QexUloHttpContentType::CreateApplicationJson(), "application/json; charset=UTF-8"},
        {QexUloHttpContentType::CreateApplicationXml(), "application/xml; charset=ISO-8859-1"},
        {QexUloHttpContentType::CreateApplicationOctetStream(), "application/octet-stream"},
        {QexUloHttpContentType::CreateTextHtml(), "text/html; charset=ISO-8859-1"},
        {QexUloHttpContentType::CreateTextPlain(), "text/plain; charset=UTF-8"},
        {QexUloHttpContentType::CreateTextXml(), "text/xml; charset=ISO-8859-1"},
        {QexUloHttpContentType::CreateNull(), ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].type.ToString(), cases[i].text) << i;
    // Equal addresses show that the factory returns one shared object and doesn't build a new one
    // per call.
    EXPECT_EQ(&QexUloHttpContentType::CreateTextPlain(), &QexUloHttpContentType::CreateTextPlain());
    EXPECT_EQ(QexUloHttpContentType::CreateTextPlain().GetMimeType(), k.TextPlain);
    EXPECT_TRUE(QexUloHttpContentType::CreateNull().IsNull());

    QexUloHttpContentType type = QexUloHttpContentType::CreateNull();
    // Create with explicit keys is the way to get XML labelled as UTF-8, because the XML factories
    // fix another charset.
    EXPECT_EQ(QexUloHttpContentType::Create(k.ApplicationXml, k.Utf8, type), S_OK);
    EXPECT_EQ(type.ToString(), "application/xml; charset=UTF-8");
    // A semicolon would begin a parameter in the printed header, so it isn't allowed inside the
    // mime type.
    EXPECT_EQ(QexUloHttpContentType::Create(QexUloKeyString("a;b"), type), E_INVALIDARG);
    // An empty key counts as valid here, although an empty Content-Type header value was refused
    // above.
    EXPECT_TRUE(QexUloHttpContentType::IsValid(QexUloKeyString()));
}

} // namespace
