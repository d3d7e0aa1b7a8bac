/*
 * Exercises the parameter forms of the XML writer and compares the whole text they produce. A
 * small derived class makes the inherited forms callable and wraps one call between start and
 * close, so each check passes a lambda and gets a string back. The cases cover lists on one or
 * several lines, escaping switched on and off, a value that has no JSON form, and special
 * characters at every position of short texts.
 */
#include <havrel/QexAsyncXZUQXmlStreamer.h>

#include <gtest/gtest.h>

#include <havrel/QexAsyncXZUQProcV2Streamer.h>

namespace {

// The parameter forms, reached through a writer of the concrete level.
class Forms : public QexAsyncXZUQProcV2Streamer {
public:
    // Reads the result before Close, after the lambda has written. The tests reuse one writer for
    // many calls, so Start has to begin with empty text: a remainder of an earlier call would
    // break the exact comparisons.
    std::string Written(const std::function<void(Forms&)>& write) {
        Start();
        write(*this);
        QexUnicodeString text;
        GetResult(text);
        Close();
        return text.str();
    }
    using QexAsyncXZUQXmlStreamer::Param;
    using QexAsyncXZUQXmlStreamer::ParamJson;
    using QexAsyncXZUQXmlStreamer::ParamList;
    using QexAsyncXZUQXmlStreamer::ParamStringArray;
};

// Builds the expected text independently of the writer. It works in one pass, so the ampersands it
// adds are not escaped again: "a<" becomes "a&lt;", not "a&amp;lt;".
std::string Entities(const std::string& text) {
    std::string out;
    for (const char c : text)
        out += c == '&'   ? "&amp;"
               : c == '"' ? "&quot;"
               : c == '<' ? "&lt;"
               : c == '>' ? "&gt;"
                          : std::string(1, c);
    return out;
}

TEST(QexAsyncXZUQXmlStreamer, ListsOnOneLineOrOnePerLine) {
    Forms w;
    EXPECT_EQ(w.Written([](Forms& f) {
        f.ParamList("vault", QexUloArray<QexUnicodeString>{"a", "b"}, ",", false);
    }),
              "<param name=\"vault\">a,b</param>\n");
    EXPECT_EQ(
        w.Written([](Forms& f) { f.ParamList("vault", QexUloArray<QexUnicodeString>{"a"}, ",", false); }),
        "<param name=\"vault\">a</param>\n");
    // An empty list still writes its element, with nothing between the tags.
    EXPECT_EQ(w.Written([](Forms& f) { f.ParamList("vault", QexUloArray<QexUnicodeString>{}, ",", false); }),
              "<param name=\"vault\"></param>\n");
    // With the last argument true each item stands on its own indented line, and the separator
    // follows every item but the last. It is added after escaping and stays as it is, so "x<"
    // gives "x&lt;" and then ";".
    EXPECT_EQ(w.Written([](Forms& f) {
        f.ParamList("roles", QexUloArray<QexString>{QexString("x<"), QexString("y")}, ";", true);
    }),
              "<param name=\"roles\">\n  x&lt;;\n  y\n</param>\n");
}

TEST(QexAsyncXZUQXmlStreamer, EscapesOnlyWhenAsked) {
    Forms w;
    EXPECT_EQ(w.Written([](Forms& f) { f.Param("a<b", "<v>", true); }),
              "<param name=\"a&lt;b\">&lt;v&gt;</param>\n");
    EXPECT_EQ(w.Written([](Forms& f) { f.Param("n", "<v>", false); }), "<param name=\"n\"><v></param>\n");
    QexUloAny pointer;
    pointer.SetInterface(nullptr);
    // Starts as a success, so the FAILED check below can only pass if ParamJson really returned a
    // failure. The empty text shows that the failing call left no half-written element.
    HRESULT hr = S_OK;
    EXPECT_EQ(w.Written([&](Forms& f) { hr = f.ParamJson("j", pointer, true); }), "");
    EXPECT_TRUE(FAILED(hr));
}

// Texts are scanned several bytes at a time: a character to escape is found at every place of texts of
// every length, in a value and in an array item, where a backslash must be escaped too.
TEST(QexAsyncXZUQXmlStreamer, FindsWhatToEscapeAtEveryPlace) {
    Forms w;
    // Lengths 1 to 20 give 210 positions; with five characters each that makes 1050 texts, both
    // shorter and longer than a block of 8 or 16 bytes.
    for (std::size_t length = 1; length <= 20; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const char special : {'&', '"', '<', '>', '\\'}) {
                std::string text(length, 'a');
                text[at] = special;
                // JSON escaping comes first and XML escaping is applied to its result: a quote at
                // place 2 of "aa"a" becomes \" and then \&quot;. The quotes and brackets of the
                // array itself stay plain.
                const std::string json =
                    special == '"' || special == '\\' ? text.substr(0, at) + '\\' + text.substr(at) : text;
                EXPECT_EQ(w.Written([&](Forms& f) { f.Param("v", text); }),
                          "<param name=\"v\">" + Entities(text) + "</param>\n")
                    << text;
                EXPECT_EQ(w.Written([&](Forms& f) {
                    f.ParamStringArray("s", QexUloArray<QexUnicodeString>{QexUnicodeString(text)});
                }),
                          "<param name=\"s\">[\"" + Entities(json) + "\"]</param>\n")
                    << text;
            }
        }
    }
}

} // namespace
