/*
 * Checks a tokenizer that splits a text at a separator and turns the escaped form of that
 * separator back into the plain one. Each parser object holds its reading position, which every
 * GetNextToken call moves on. Nothing signals the end: further calls just give empty texts.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include <havrel/QexPLMParsingCapabilites.h>

namespace {

struct TokenCase {
    const char* text;
    const char* separator;
    const char* escaped;
    std::vector<std::string> tokens; // then the empty text forever
};

void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" at \"" << c.separator << "\" escaped \"" << c.escaped << '"';
}

class Tokenize : public testing::TestWithParam<TokenCase> {};

TEST_P(Tokenize, GivesTheTokensThenEmptyTexts) {
    const TokenCase& c = GetParam();
    QexPLMParsingCapabilites parser(c.text, c.separator, c.escaped);
    for (const std::string& expected : c.tokens) {
        QexUnicodeString token("stale");
        parser.GetNextToken(token);
        EXPECT_EQ(token.str(), expected);
    }
    // An empty token looks the same as the end, so "a," gives "a" and then empty texts without a
    // difference. Callers cannot use an empty token to detect the end.
    for (int i = 0; i < 3; ++i) {
        QexUnicodeString token("stale");
        parser.GetNextToken(token);
        EXPECT_TRUE(token.IsEmpty());
    }
}

// In a\,b\,c,d\, only the comma after c is a separator, so the tokens are "a,b,c" and "d,".
INSTANTIATE_TEST_SUITE_P(
    Texts, Tokenize,
    testing::Values(TokenCase{"a,b", ",", "\\,", {"a", "b"}}, TokenCase{",a", ",", "\\,", {"", "a"}},
                    TokenCase{"a,", ",", "\\,", {"a", ""}}, TokenCase{"", ",", "\\,", {""}},
                    TokenCase{"a\\,b,c", ",", "\\,", {"a,b", "c"}},
                    TokenCase{"a\\,b\\,c,d\\,", ",", "\\,", {"a,b,c", "d,"}},
                    // No escaped separator seen: the token is left as it is.
                    TokenCase{"a\\b,c", ",", "\\,", {"a\\b", "c"}},
                    // A separator of several characters is skipped whole.
                    TokenCase{"a::b::c", "::", "\\::", {"a", "b", "c"}},
                    TokenCase{"x\\::y::z", "::", "\\::", {"x::y", "z"}},
                    // Multi-byte characters pass through untouched.
                    TokenCase{
                        "\xC3\xA9t\xC3\xA9,\xE2\x82\xAC", ",", "\\,", {"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC"}},
                    // An empty separator or escaped form never loops.
                    TokenCase{"a,b", "", "\\,", {"a,b"}}, TokenCase{"a,b", ",", "", {"a", "b"}}));

TEST(QexPLMParsingCapabilites, CopyContinuesFromTheSamePosition) {
    QexPLMParsingCapabilites parser("a,b,c", ",", "\\,");
    QexUnicodeString token;
    parser.GetNextToken(token);
    QexPLMParsingCapabilites copy(parser);
    copy.GetNextToken(token);
    // The copy starts at the position reached and then moves alone: it reads "b", and the original
    // still gets "b" from its own next call.
    EXPECT_EQ(token, "b");
    parser.GetNextToken(token);
    EXPECT_EQ(token, "b");
}

} // namespace
