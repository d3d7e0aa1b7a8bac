#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <qex/QexStringTokenizer.h>

namespace {

struct TokenCase {
    const char* text;
    const char* separator;
    std::vector<std::string> pieces; // then the empty text for ever
};

class QexStringTokenizerPieces : public testing::TestWithParam<TokenCase> {};

TEST_P(QexStringTokenizerPieces, GivesThePiecesInOrderThenEmptyTexts) {
    const TokenCase& c = GetParam();
    // Built from a temporary: the tokenizer keeps its own copy.
    QexStringTokenizer tokenizer(std::string(c.text), std::string(c.separator));
    for (const std::string& expected : c.pieces)
        EXPECT_EQ(tokenizer.GetNextToken().str(), expected);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(tokenizer.GetNextToken().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QexStringTokenizerPieces,
    testing::Values(TokenCase{"a,b", ",", {"a", "b"}}, TokenCase{"a,,b", ",", {"a", "", "b"}},
                    TokenCase{",a", ",", {"", "a"}}, TokenCase{"", ",", {}},
                    TokenCase{"Type1;Type2;None", ";", {"Type1", "Type2", "None"}},
                    // A separator of two bytes is stepped over whole.
                    TokenCase{"a::b::", "::", {"a", "b"}}, TokenCase{"a:b", "::", {"a:b"}},
                    TokenCase{"a,b", "", {"a,b"}},
                    TokenCase{"\xC3\xA9,\xE2\x82\xAC", ",", {"\xC3\xA9", "\xE2\x82\xAC"}}));

} // namespace
