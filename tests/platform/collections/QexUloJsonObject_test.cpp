/*
 * Checks a JSON object that keeps its members in the order they were first put. Members are read
 * back by name through typed getters, which report E_FAIL for a missing member, a wrong type or a
 * number out of range. Loading either replaces the content or leaves it whole. The helpers Load
 * and Text turn text into an object and back, so that a test can compare the entire content as one
 * string.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <qex/QexUloJsonArray.h>
#include <qex/QexUloJsonObject.h>
#include <qex/QexUloKeyString.h>

namespace {

std::string Text(const QexUloJsonObject& o) {
    QexUnicodeString s;
    o.WriteString(s);
    return s.str();
}

// Uses EXPECT_EQ because the ASSERT macros return without a value and so cannot stand in a
// function that returns one.
QexUloJsonObject Load(std::string_view text) {
    QexUloJsonObject o;
    EXPECT_EQ(o.LoadFromString(text), S_OK) << text;
    return o;
}

TEST(QexUloJsonObject, MembersKeepTheirOrderAndPutReplacesInPlace) {
    QexUloJsonObject o;
    EXPECT_TRUE(o.IsEmpty());
    o.PutString("zeta", "z");
    o.PutInt("alpha", 1);
    o.PutBoolean("mid", true);
    o.PutLong("alpha", 5000000000); // replaced where it stands
    QexUloJsonArray a;
    a.AppendInt(1);
    o.PutArray("list", a);
    // The copy is taken before the new member is added, so the nested object has four members and
    // the outer one five.
    o.PutObject("self", o); // a copy of the object as it was
    EXPECT_EQ(Text(o), R"({"zeta":"z","alpha":5000000000,"mid":true,"list":[1],)"
                       R"("self":{"zeta":"z","alpha":5000000000,"mid":true,"list":[1]}})");
    EXPECT_EQ(o.Size(), 5);

    QexUloOrderedOSet<QexUloKeyString> keys;
    // The stale key must be gone afterwards: GetKeys replaces the content of the set and does not
    // add to it.
    keys.Insert(QexUloKeyString("stale"));
    ASSERT_EQ(o.GetKeys(keys), S_OK);
    std::vector<std::string> names;
    for (const auto& k : keys)
        names.push_back(k.GetText().str());
    EXPECT_EQ(names, (std::vector<std::string>{"zeta", "alpha", "mid", "list", "self"}));
}

TEST(QexUloJsonObject, GettersReadOnlyMembersOfTheirTypeAndRange) {
    const QexUloJsonObject o = Load(R"({"s":"text","i":-7,"big":4294967296,"max":9223372036854775807,
        "d":2.5,"b":false,"a":[1],"o":{"x":1},"n":null})");
    std::int32_t i = 99;
    std::int64_t l = 99;
    double d = 0;
    bool b = true;
    QexUnicodeString s;
    EXPECT_EQ(o.GetInt("i", i), S_OK);
    EXPECT_EQ(i, -7);
    // The value is 2 to the power of 32, whose low 32 bits are all zero, so cutting it down would
    // store 0 in place of the -7 expected below.
    EXPECT_EQ(o.GetInt("big", i), E_FAIL); // does not fit 32 bits
    EXPECT_EQ(i, -7);
    EXPECT_EQ(o.GetLong("big", l), S_OK);
    EXPECT_EQ(l, 4294967296);
    EXPECT_EQ(o.GetLong("max", l), S_OK);
    EXPECT_EQ(l, 9223372036854775807);
    EXPECT_EQ(o.GetInt("d", i), E_FAIL);
    // Conversion goes one way: an integer can be read as a double, but 2.5 above is not read as an
    // integer.
    EXPECT_EQ(o.GetDouble("i", d), S_OK);
    EXPECT_EQ(d, -7.0);
    EXPECT_EQ(o.GetDouble("s", d), E_FAIL);
    EXPECT_EQ(o.GetBoolean("b", b), S_OK);
    EXPECT_FALSE(b);
    EXPECT_EQ(o.GetBoolean("n", b), E_FAIL);
    EXPECT_EQ(o.GetString("s", s), S_OK);
    EXPECT_EQ(s, "text");
    EXPECT_EQ(o.GetString("i", s), E_FAIL);
    EXPECT_EQ(o.GetString("missing", s), E_FAIL);
    EXPECT_EQ(s, "text");

    QexUloJsonArray a;
    QexUloJsonObject inner;
    EXPECT_EQ(o.GetArray("a", a), S_OK);
    EXPECT_EQ(a.Size(), 1);
    EXPECT_EQ(o.GetArray("o", a), E_FAIL);
    EXPECT_EQ(o.GetObject("o", inner), S_OK);
    EXPECT_TRUE(inner.HasMember("x"));
    EXPECT_EQ(o.GetObject("a", inner), E_FAIL);

    EXPECT_TRUE(o.IsString("s"));
    EXPECT_FALSE(o.IsString("i"));
    EXPECT_TRUE(o.IsArray("a"));
    EXPECT_FALSE(o.IsArray("missing"));
}

TEST(QexUloJsonObject, TheDefaultFormAnswersAMissingMember) {
    const QexUloJsonObject o = Load(R"({"majororder":3,"text":"3"})");
    std::int64_t v = -1;
    EXPECT_EQ(o.GetLong("majororder", v, 0), S_OK);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(o.GetLong("minororder", v, 0), S_OK);
    EXPECT_EQ(v, 0);
    // The member exists but is a string, so the call fails, yet the default 8 is still written. A
    // missing member gives S_OK instead, so the status tells absent from wrongly typed.
    EXPECT_EQ(o.GetLong("text", v, 8), E_FAIL);
    EXPECT_EQ(v, 8);
}

TEST(QexUloJsonObject, LoadingRefusesAnythingButOneObjectAndKeepsTheContent) {
    // Nesting of 2000 levels is refused. The same brackets inside a string are only characters and
    // do not count as depth, so that text loads.
    const std::string tooDeep = "{\"a\":" + std::string(2000, '[') + std::string(2000, ']') + "}";
    const std::string bracketsInAString = "{\"a\":\"" + std::string(2000, '[') + "\"}";
    const std::string cases[] = {
        "", "[1,2]", "\"text\"", "{\"a\":1", "{\"a\":1} x", "{'a':1}", "{\"a\":\"\xff\"}", tooDeep};
    for (const std::string& text : cases) {
        QexUloJsonObject o = Load(R"({"kept":1})");
        EXPECT_EQ(o.LoadFromString(text), E_FAIL) << text.substr(0, 20);
        EXPECT_EQ(Text(o), R"({"kept":1})");
    }
    QexUloJsonObject o;
    EXPECT_EQ(o.LoadFromString(bracketsInAString), S_OK);
}

TEST(QexUloJsonObject, InvalidUtf8IsWrittenAsReplacementCharacters) {
    QexUloJsonObject o;
    o.PutString("k", "a\xff");
    // The three bytes are the UTF-8 form of U+FFFD, and one invalid byte becomes one such
    // character. Loading is stricter and refuses the same byte.
    EXPECT_EQ(Text(o), "{\"k\":\"a\xEF\xBF\xBD\"}");
}

TEST(QexUloJsonObject, AMovedFromObjectIsEmptyAndUsable) {
    QexUloJsonObject a = Load(R"({"x":1})");
    QexUloJsonObject b = std::move(a);
    // The language by itself does not promise that a moved-from object is empty; this class does,
    // and callers may go on filling it.
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(Text(a), "{}");
    a.PutInt("y", 2);
    EXPECT_EQ(Text(a), R"({"y":2})");
    EXPECT_EQ(Text(b), R"({"x":1})");
}

} // namespace
