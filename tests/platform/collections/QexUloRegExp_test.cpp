/*
 * Tests a regular expression wrapper that matches a whole text, searches within one, or splits it
 * at the matches. FullMatch replaces the contents of the groups array on success and leaves it
 * alone on failure, whereas Split appends to what the array holds. A pattern that cannot be
 * compiled makes an object that reports itself invalid and matches nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <qex/QexUloRegExp.h>

namespace {

std::vector<std::string> Texts(const QexUloArray<QexUnicodeString>& a) {
    std::vector<std::string> texts;
    for (const auto& s : a)
        texts.push_back(s.str());
    return texts;
}

TEST(QexUloRegExp, FullMatchGivesTheGroups) {
    const QexUloRegExp contentType("(.*); charset=(.*)");
    ASSERT_TRUE(contentType.IsValid());
    // The old entry must vanish on a successful match, which shows that groups are replaced and
    // not appended.
    QexUloArray<QexUnicodeString> groups{"stale"};
    ASSERT_TRUE(contentType.FullMatch("application/json; charset=UTF-8", groups));
    EXPECT_EQ(Texts(groups), (std::vector<std::string>{"application/json", "UTF-8"}));
    EXPECT_FALSE(contentType.FullMatch("text/plain", groups));
    EXPECT_EQ(groups.Size(), 2); // unchanged
    EXPECT_TRUE(contentType.FullMatch("; charset="));
    EXPECT_FALSE(QexUloRegExp("b").FullMatch("abc"));
    EXPECT_TRUE(QexUloRegExp("b").Search("abc"));
    // The first group takes no part in this match. It still gets an entry, an empty text, so that
    // group 2 stays at its own place.
    EXPECT_TRUE(QexUloRegExp("(x)|(y)").FullMatch("y", groups));
    EXPECT_EQ(Texts(groups), (std::vector<std::string>{"", "y"}));
}

TEST(QexUloRegExp, SplitKeepsEmptyPieces) {
    // A separator at either end gives an empty piece there, and an empty text gives one empty
    // piece, not none. With ;+ a run such as ;; is a single separator, so no empty piece arises
    // between a and b.
    const struct {
        const char* pattern;
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        {",", "vault1,vault2", {"vault1", "vault2"}},
        {",", "a,,b", {"a", "", "b"}},
        {",", ",a,", {"", "a", ""}},
        {",", "", {""}},
        {",", "alone", {"alone"}},
        {";+", "a;;b;c", {"a", "b", "c"}},
        {"x*", "ab", {"ab"}},       // empty matches cut nothing
        {"x*", "axxb", {"a", "b"}}, // but a real match does
        {"é", "aébéc", {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that Split adds its pieces behind existing ones.
        QexUloArray<QexUnicodeString> pieces{"kept"};
        ASSERT_EQ(QexUloRegExp(c.pattern).Split(c.text, pieces), S_OK) << c.pattern << " " << c.text;
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(Texts(pieces), expected) << c.pattern << " " << c.text;
    }
}

TEST(QexUloRegExp, ABadPatternMatchesNothing) {
    const QexUloRegExp bad("(unclosed");
    EXPECT_FALSE(bad.IsValid());
    EXPECT_FALSE(bad.FullMatch("(unclosed"));
    EXPECT_FALSE(bad.Search("x"));
    QexUloArray<QexUnicodeString> pieces;
    EXPECT_EQ(bad.Split("a,b", pieces), E_INVALIDARG);
    EXPECT_TRUE(pieces.IsEmpty());
    EXPECT_FALSE(QexUloRegExp("(a)\\1").IsValid()); // back-references are not offered
}

TEST(QexUloRegExp, NestedRepetitionOnALongTextStillAnswers) {
    // A backtracking engine takes exponential time (or exhausts its stack) here.
    const std::string text = std::string(100000, 'a') + "b";
    EXPECT_FALSE(QexUloRegExp("(a*)*c").Search(text));
    EXPECT_TRUE(QexUloRegExp("(a|aa)+b").FullMatch(text));
}

} // namespace
