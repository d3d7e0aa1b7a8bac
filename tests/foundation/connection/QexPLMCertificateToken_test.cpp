/*
 * Checks certificate tokens, which pair a key and a comment with a type, and the rule that the
 * type sets for a list of other tokens. Type 1 requires the key to be in the list and type 2
 * forbids it. CheckRule answers S_OK or E_FAIL.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <havrel/QexPLMCertificateToken.h>

namespace {

QexPLMCertificateToken Token(const char* key, PLMCertificateTokenType type) {
    QexPLMCertificateToken t{QexString(key)};
    // The result is not looked at: for type 0 the token would silently keep the type 1 it gets
    // from its constructor.
    t.SetType(type);
    return t;
}

struct RuleCase {
    PLMCertificateTokenType type;
    QexListValQexPLMCertificateToken list;
    HRESULT hr;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << "type " << c.type << " in";
    for (const QexPLMCertificateToken& t : c.list) {
        QexString key;
        t.GetKey(key);
        *os << " " << key.str() << t.GetType();
    }
}

class CheckRule : public testing::TestWithParam<RuleCase> {};

TEST_P(CheckRule, RequiredKeysMustBeListedAndExcludedOnesMustNot) {
    EXPECT_EQ(Token("K", GetParam().type).CheckRule(GetParam().list), GetParam().hr);
}

// The type of a listed token plays no part: K listed with type 2 still satisfies a required K. In
// the last case type 3 fails although K is listed, where type 1 would have passed.
INSTANTIATE_TEST_SUITE_P(Rules, CheckRule,
                         testing::Values(RuleCase{1, {Token("A", 1), Token("K", 2)}, S_OK},
                                         RuleCase{1, {Token("A", 1)}, E_FAIL}, RuleCase{1, {}, E_FAIL},
                                         RuleCase{2, {Token("K", 1)}, E_FAIL},
                                         RuleCase{2, {Token("A", 1)}, S_OK}, RuleCase{2, {}, S_OK},
                                         // Keys match by text, case included.
                                         RuleCase{1, {Token("k", 1)}, E_FAIL},
                                         RuleCase{3, {Token("K", 1)}, E_FAIL}));

TEST(QexPLMCertificateToken, DefaultTokenHasNoTypeAndTypeZeroIsRefused) {
    const QexPLMCertificateToken none;
    EXPECT_EQ(none.GetType(), 0);
    EXPECT_EQ(none.CheckRule({Token("", 1)}), E_FAIL);
    QexPLMCertificateToken t{QexString("K")};
    EXPECT_EQ(t.GetType(), 1);
    EXPECT_EQ(t.SetType(0), E_FAIL);
    EXPECT_EQ(t.GetType(), 1);
    EXPECT_EQ(t.SetType(2), S_OK);
    EXPECT_EQ(t.GetType(), 2);
}

TEST(QexPLMCertificateToken, EqualityIgnoresTheComment) {
    QexPLMCertificateToken a = Token("K", 1);
    QexPLMCertificateToken b = Token("K", 1);
    b.SetComment("why");
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a != Token("K", 2));
    EXPECT_TRUE(a != Token("L", 1));

    QexString text;
    b.GetComment(text);
    EXPECT_EQ(text, "why");
    b.GetKey(text);
    EXPECT_EQ(text, "K");
    // The two are already equal here, yet the assignment still brings over the comment, so
    // equality does not mean that there is nothing to copy.
    a = b;
    a.GetComment(text);
    EXPECT_EQ(text, "why");
}

} // namespace
