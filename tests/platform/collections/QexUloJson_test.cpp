/*
 * Checks reading JSON text into any-values, arrays and objects, and printing it with indentation.
 * Picture renders an any-value recursively, so kinds, nesting and order can be compared as one
 * string. The same texts are also given to the array and object loaders, which must accept and
 * refuse alike. A refused text leaves the any-value as it was.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <qex/QexUloAny.h>
#include <qex/QexUloJson.h>
#include <qex/QexUloJsonArray.h>
#include <qex/QexUloJsonObject.h>

namespace {

// A compact picture of an any-value: maps as {k:v}, lists as [..], doubles with a "d" suffix.
std::string Picture(const QexUloAny& v) {
    if (v.GetKind() == QexUloKind_Map) {
        std::string s = "{";
        // Positions run from 1 up to and including the count, and the comma goes before each item
        // except the first.
        for (int i = 1; i <= v.GetMapItemCount(); ++i) {
            QexUloKeyString key;
            QexUloAny item;
            v.GetMapItemAt(i, key, item);
            s += (i > 1 ? "," : "") + key.GetText().str() + ":" + Picture(item);
        }
        return s + "}";
    }
    if (v.GetKind() == QexUloKind_List) {
        std::string s = "[";
        for (int i = 1; i <= v.GetSize(); ++i) {
            QexUloAny element;
            v.GetElement(i, element);
            s += (i > 1 ? "," : "") + Picture(element);
        }
        return s + "]";
    }
    std::int64_t l = 0;
    double d = 0;
    bool b = false;
    QexUnicodeString text;
    switch (v.GetKind()) {
    case QexUloKind_Integer:
        v.GetLong(l);
        return std::to_string(l);
    case QexUloKind_Double: {
        v.GetDouble(d);
        char buffer[32];
        // %g drops trailing zeros, so 1e2 is shown as 100d. The suffix keeps it apart from the
        // integer 100.
        std::snprintf(buffer, sizeof buffer, "%gd", d);
        return buffer;
    }
    case QexUloKind_Boolean:
        v.GetBoolean(b);
        return b ? "true" : "false";
    case QexUloKind_String:
        v.GetString(text);
        return "'" + text.str() + "'";
    case QexUloKind_Unset:
        return "unset";
    // A kind not expected here shows its number, so a failing comparison tells what was read.
    default:
        return "kind " + std::to_string(v.GetKind());
    }
}

TEST(QexUloJson, ParseLargeJsonStringMapsEveryJsonType) {
    // A fraction or an exponent makes a number a double, even when its value is whole, as in 1e2.
    // A null becomes an unset value, alone or inside a list. A repeated name keeps its first place
    // with its last value, so b comes before a and holds 3.
    const struct {
        std::string text, picture;
    } cases[] = {
        {R"("text")", "'text'"},
        {"-5", "-5"},
        {"9007199254740993", "9007199254740993"}, // no detour through a double
        {"-9223372036854775808", "-9223372036854775808"},
        {"2.5", "2.5d"},
        {"1e2", "100d"},
        {"true", "true"},
        {"null", "unset"},
        {"{}", "{}"},
        {"[]", "[]"},
        {R"({"b":1,"a":[2,"x",null,{}],"b":3})", "{b:3,a:[2,'x',unset,{}]}"},
        {R"([[1,[2]],{"k":false}])", "[[1,[2]],{k:false}]"},
    };
    for (const auto& c : cases) {
        QexUloAny out;
        ASSERT_EQ(QexUloJson::ParseLargeJsonString(c.text, out), S_OK) << c.text;
        EXPECT_EQ(Picture(out), c.picture) << c.text;
    }
}

TEST(QexUloJson, ParseLargeJsonStringRefusesBadTextAndKeepsTheOutput) {
    // The number inside the brackets is one more than the largest signed 64-bit integer, and the
    // last text is one level deeper than the limit of 1,024.
    const std::string cases[] = {
        "",
        "[1,",
        "{\"a\":1} x",
        "18446744073709551615",
        "[9223372036854775808]",
        "\"\xff\"",
        "{a:1}",
        std::string(1025, '[') + std::string(1025, ']'),
    };
    for (const std::string& text : cases) {
        QexUloAny out;
        // The marker 42 must still be there after the refusal, even when the reader fails deep
        // inside the text.
        out.SetInteger(42);
        EXPECT_EQ(QexUloJson::ParseLargeJsonString(text, out), E_FAIL) << text.substr(0, 20);
        EXPECT_EQ(Picture(out), "42");
    }
    // Exactly at the limit, so together with the 1025 levels refused above this fixes the
    // boundary.
    QexUloAny deepEnough;
    EXPECT_EQ(QexUloJson::ParseLargeJsonString(std::string(1024, '[') + std::string(1024, ']'), deepEnough),
              S_OK);
}

// Every reader of JSON text follows one rule: what one refuses, the others refuse, and what one reads
// they read alike. 1,024 nested arrays are the deepest text read.
TEST(QexUloJson, EveryReaderFollowsTheSameRule) {
    struct Case {
        std::string text;
        bool read;
    };
    const std::string deepest = std::string(1024, '[') + std::string(1024, ']');
    const Case cases[] = {
        {"[1]", true},
        {"[" + deepest + "]", false},
        {deepest, true},
        {"\xEF\xBB\xBF[1]", false},        // a byte-order mark is not JSON
        {"[99999999999999999999]", false}, // beyond 64 bits: never a rounded double
        {"[18446744073709551615]", false}, // beyond 64 signed bits
        {"[-9223372036854775808, 9223372036854775807]", true},
        {"[1e400]", false},
        {"[\"\xff\"]", false},
    };
    for (const Case& c : cases) {
        // Only the first 24 characters are traced, since the nested texts run to more than two
        // thousand.
        SCOPED_TRACE(c.text.substr(0, 24));
        QexUloAny any;
        EXPECT_EQ(QexUloJson::ParseLargeJsonString(c.text, any), c.read ? S_OK : E_FAIL);
        QexUloJsonArray array;
        EXPECT_EQ(array.LoadFromString(c.text), c.read ? S_OK : E_FAIL);
        QexUloJsonObject object;
        // The enclosing object adds a level of its own, so the deepest array, readable alone,
        // reaches 1,025 levels here and is refused.
        EXPECT_EQ(object.LoadFromString("{\"m\":" + c.text + "}"),
                  c.read && c.text != deepest ? S_OK : E_FAIL);
    }
}

// Loading an object is linear in its members: a repeated name keeps its first place and its last value,
// as the any-value reader does.
TEST(QexUloJson, RepeatedMembersKeepTheirFirstPlaceAndTheirLastValue) {
    std::string text = "{";
    for (int i = 0; i < 100; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // The repeats come at the very end, in swapped order, and k1 changes from a number to a
    // string. The result must still begin with k0 and k1, each holding its last value.
    text += "\"k1\":\"last\",\"k0\":-1}";
    QexUloJsonObject o;
    ASSERT_EQ(o.LoadFromString(text), S_OK);
    QexUnicodeString written;
    o.WriteString(written);
    EXPECT_TRUE(written.str().starts_with(R"({"k0":-1,"k1":"last","k2":2,)")) << written.str().substr(0, 40);
    QexUloAny any;
    ASSERT_EQ(QexUloJson::ParseLargeJsonString(text, any), S_OK);
    QexUloAny item;
    ASSERT_EQ(o.GetItem("k1", item), S_OK);
    EXPECT_EQ(Picture(item), "'last'");
}

TEST(QexUloJson, AnObjectMemberReadsAsTheSameAnyValue) {
    QexUloJsonObject o;
    ASSERT_EQ(o.LoadFromString(R"({"p":{"b":1,"a":[2.5,"x",null]},"s":"t"})"), S_OK);
    QexUloAny item;
    ASSERT_EQ(o.GetItem("p", item), S_OK);
    EXPECT_EQ(Picture(item), "{b:1,a:[2.5d,'x',unset]}");
    ASSERT_EQ(o.GetItem("s", item), S_OK);
    EXPECT_EQ(Picture(item), "'t'");
    // A missing member leaves the output alone, so the picture still shows the value of s.
    EXPECT_EQ(o.GetItem("missing", item), E_FAIL);
    EXPECT_EQ(Picture(item), "'t'");
}

TEST(QexUloJson, PrettyPrintIndentsByTwoAndKeepsMemberOrder) {
    QexUloJsonObject o;
    o.PutString("Function Name", "Open");
    // Sorted by name, this member would come before "Function Name", since r precedes u. The
    // expected text therefore shows the order of insertion.
    o.PutLong("From first", 12);
    QexUloJsonArray a;
    a.AppendString("New Chrono");
    a.AppendObject(o);
    // An empty array or object stays closed on one line, with no line break between its brackets.
    a.AppendArray(QexUloJsonArray());

    QexUnicodeString text;
    ASSERT_EQ(QexUloJson::PrettyPrint(a, text), S_OK);
    EXPECT_EQ(text.str(), "[\n"
                          "  \"New Chrono\",\n"
                          "  {\n"
                          "    \"Function Name\": \"Open\",\n"
                          "    \"From first\": 12\n"
                          "  },\n"
                          "  []\n"
                          "]");
    // The output still holds the earlier text, so the result also shows that PrettyPrint replaces
    // it and does not append.
    ASSERT_EQ(QexUloJson::PrettyPrint(QexUloJsonObject(), text), S_OK);
    EXPECT_EQ(text.str(), "{}");
}

} // namespace
