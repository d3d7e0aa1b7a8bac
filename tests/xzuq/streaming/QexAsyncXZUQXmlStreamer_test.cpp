#include <havrel/QexAsyncXZUQXmlStreamer.h>

#include <gtest/gtest.h>

#include <havrel/QexAsyncXZUQProcV2Streamer.h>

namespace {

// The parameter forms, reached through a writer of the concrete level.
class Forms : public QexAsyncXZUQProcV2Streamer {
public:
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
};

TEST(QexAsyncXZUQXmlStreamer, ListsOnOneLineOrOnePerLine) {
    Forms w;
    EXPECT_EQ(w.Written([](Forms& f) {
        f.ParamList("vault", QexUloArray<QexUnicodeString>{"a", "b"}, ",", false);
    }),
              "<param name=\"vault\">a,b</param>\n");
    EXPECT_EQ(
        w.Written([](Forms& f) { f.ParamList("vault", QexUloArray<QexUnicodeString>{"a"}, ",", false); }),
        "<param name=\"vault\">a</param>\n");
    EXPECT_EQ(w.Written([](Forms& f) { f.ParamList("vault", QexUloArray<QexUnicodeString>{}, ",", false); }),
              "<param name=\"vault\"></param>\n");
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
    HRESULT hr = S_OK;
    EXPECT_EQ(w.Written([&](Forms& f) { hr = f.ParamJson("j", pointer, true); }), "");
    EXPECT_TRUE(FAILED(hr));
}

} // namespace
