/*
 * Checks the conversion of attribute values to and from XML text. The reading tests parse a
 * fixture document once per test, look up an element by name and convert its content to a
 * QexUloAny of the requested type. The writing tests run a table of values through ConvertToXML,
 * compare the exact text, and parse it again to see that ConvertFromXML restores the value.
 * Refused input, the comma splitting helper and the reports recorded by QexCheckCapture are
 * covered beside them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexIDOMNode.h>

namespace {

// Owns one reference and releases it at scope end; a pointer that was never filled is skipped.
// Pass &p to a call once only, as a second pointer would overwrite the first without a Release.
template <class T> struct Held {
    T* p = nullptr;
    ~Held() {
        if (p)
            p->Release();
    }
};

// The fixture document and its elements by name.
class XmlValues : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests may use _root.p without
    // a null check.
    void SetUp() override {
        std::ifstream file(std::string(HAVREL_TEST_DATA_DIR) + "/conversion/values.xml");
        std::stringstream text;
        text << file.rdbuf();
        ASSERT_EQ(QexDOMParse(text.str(), &_document.p), S_OK);
        ASSERT_EQ(_document.p->GetDocumentElement(&_root.p), S_OK);
    }
    // One reference for the caller.
    QexIDOMNode* Element(const char* name) {
        Held<QexIDOMNodeList> children;
        _root.p->GetChildNodes(&children.p);
        int n = 0;
        children.p->GetLength(n);
        for (int i = 0; i < n; ++i) {
            QexIDOMNode* child = nullptr;
            children.p->Item(i, &child);
            QexUnicodeString childName;
            child->GetNodeName(childName);
            // The first match leaves with the reference Item gave out, while elements passed over
            // give theirs back below.
            if (childName.str() == name)
                return child;
            child->Release();
        }
        ADD_FAILURE() << name;
        return nullptr;
    }
    HRESULT Read(const char* name, AttrTypes type, unsigned char multi, QexUloAny& out) {
        // Takes over the reference from Element, so the node is released once the conversion is
        // done.
        Held<QexIDOMNode> node;
        node.p = Element(name);
        return QexPLMUloHelpersPrivate::ConvertFromXML(node.p, type, multi, out);
    }

    // Declared before _root so that it is destroyed after it: the root element is released first,
    // then its document.
    Held<QexIDOMDocument> _document;
    Held<QexIDOMElement> _root;
};

QexUloAny Ints(QexRawCollint values) {
    QexUloAny a;
    QexPLMUloHelpers::SetInteger(a, values);
    return a;
}

// The reads share one out and one capture, so their order matters: several checks below depend on
// what earlier reads left behind.
TEST_F(XmlValues, Readings) {
    QexCheckCapture checks;
    QexUloAny out;
    EXPECT_EQ(Read("INTEGERS", AttrTypes_Integer, 1, out), S_OK);
    EXPECT_EQ(out, Ints({1, 2, 3}));
    EXPECT_EQ(Read("STOPPED", AttrTypes_Integer, 1, out), S_OK);
    EXPECT_EQ(out, Ints({1}));
    EXPECT_EQ(checks.Failed().size(), 1u); // the values after the empty piece are reported lost
    // multi is 0 here, yet two values come back, equal to a list built with SetInteger.
    EXPECT_EQ(Read("LIST", AttrTypes_Integer, 0, out), S_OK);
    EXPECT_EQ(out, Ints({7, 8}));
    EXPECT_EQ(Read("EMPTYVAL", AttrTypes_Integer, 1, out), E_FAIL);
    // An element without a value is no error: the call succeeds and leaves out unset.
    EXPECT_EQ(Read("NOTHING", AttrTypes_Integer, 0, out), S_OK);
    EXPECT_TRUE(out.IsUnset());
    EXPECT_EQ(Read("TEXT", AttrTypes_String, 0, out), S_OK);
    QexUnicodeString s;
    QexPLMUloHelpers::GetString(out, s, 1);
    EXPECT_EQ(s.str(), "a & b <c> \"d\" é");
    EXPECT_EQ(Read("DATES", AttrTypes_Date, 1, out), S_OK);
    QexListValQexTime dates;
    QexPLMUloHelpers::GetTime(out, dates);
    EXPECT_EQ(dates, (QexListValQexTime{QexTime(-1), QexTime(4102444800)}));
    EXPECT_EQ(Read("BOOLEANS", AttrTypes_Boolean, 1, out), S_OK);
    QexListValQexBoolean booleans;
    QexPLMUloHelpers::GetBoolean(out, booleans);
    EXPECT_EQ(booleans, (QexListValQexBoolean{1, 0}));
    EXPECT_EQ(Read("LOWER", AttrTypes_Boolean, 0, out), E_FAIL);
    EXPECT_EQ(Read("BINARY", AttrTypes_Binary, 0, out), S_OK);
    QexBinary b;
    QexPLMUloHelpers::GetBinary(out, b, 1);
    // The length is given because the first byte is zero, which would end a C string at once.
    EXPECT_EQ(b, QexBinary("\x00\xFF\xA1", 3));
    EXPECT_EQ(Read("BADBINARY", AttrTypes_Binary, 0, out), E_UNEXPECTED);
    // out held the three bytes of the previous read, so a failed read must also clear the old
    // value.
    EXPECT_TRUE(out.IsUnset());
    EXPECT_EQ(Read("DOUBLE", AttrTypes_Double, 0, out), S_OK);
    double d = 0;
    QexPLMUloHelpers::GetDouble(out, d, 1);
    // The smallest normal double, compared exactly, so a reader that loses digits or flushes tiny
    // values to zero fails.
    EXPECT_EQ(d, 2.2250738585072014e-308);
    // Drops the earlier reports so that index 0 below belongs to the enum read.
    checks.Clear();
    EXPECT_EQ(Read("INTEGERS", AttrTypes_Enum, 1, out), E_FAIL);
    ASSERT_FALSE(checks.Failed().empty());
    EXPECT_EQ(checks.Failed()[0].condition, "***ERROR*** enum are not supported in function");
    AttrTypes none = AttrTypes_None;
    EXPECT_EQ(QexPLMUloHelpersPrivate::ConvertFromXML(nullptr, none, 0, out), E_INVALIDARG);
}

// multi selects the form: 0 writes the bare value, 1 one VAL element per entry, and 2 succeeds
// with empty text.
struct WriteCase {
    QexUloAny value;
    AttrTypes type;
    unsigned char multi;
    const char* text;
};

std::vector<WriteCase> WriteCases() {
    QexUloAny s, l, i, b, d, dates, e, bin;
    s.SetString("say \"<hi>\" & 'go'");
    QexPLMUloHelpers::SetString(l, QexListValQexUnicodeString{"say \"<hi>\"", "&"});
    QexPLMUloHelpers::SetBoolean(b, QexListValQexBoolean{1, 0});
    d.SetDouble(-0.1);
    QexPLMUloHelpers::SetTime(dates, QexListValQexTime{QexTime(-1), QexTime(1)});
    e.SetEnum(QexUloKeyString("K"), 12);
    bin.SetBinary(QexBinary("\x0F\xF0", 2));
    QexUloAny date;
    date.SetTime(-1);
    // A single string has its quotes escaped, while strings inside VAL keep them. The time -1 is
    // written as -1 on its own but as 18446744073709551615, which is 2^64 - 1, inside a list; both
    // must read back as -1. Doubles carry 17 significant digits, and an enum is written as its
    // number 12, not its key K.
    return {
        {s, AttrTypes_String, 0, "say &quot;&lt;hi&gt;&quot; &amp; 'go'"},
        {l, AttrTypes_String, 1, "<VAL>say \"&lt;hi&gt;\"</VAL><VAL>&amp;</VAL>"},
        {Ints({1, 2}), AttrTypes_Integer, 1, "<VAL>1</VAL><VAL>2</VAL>"},
        {Ints({}), AttrTypes_Integer, 1, ""},
        {b, AttrTypes_Boolean, 1, "<VAL>TRUE</VAL><VAL>FALSE</VAL>"},
        {d, AttrTypes_Double, 0, "-0.10000000000000001"},
        {date, AttrTypes_Date, 0, "-1"},
        {dates, AttrTypes_Date, 1, "<VAL>18446744073709551615</VAL><VAL>1</VAL>"},
        {e, AttrTypes_Enum, 0, "12"},
        {bin, AttrTypes_Binary, 0, "0FF0"},
        {Ints({1}), AttrTypes_Integer, 2, ""},
    };
}

class XmlWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(XmlWrite, TextAndReadBack) {
    const WriteCase& c = GetParam();
    AttrTypes type = c.type;
    QexUnicodeString text;
    ASSERT_EQ(QexPLMUloHelpersPrivate::ConvertToXML(c.value, type, c.multi, text), S_OK);
    EXPECT_EQ(text.str(), c.text);
    // Neither can be read back: multi 2 wrote no value, and ConvertFromXML refuses enums.
    if (c.multi > 1 || type == AttrTypes_Enum)
        return;
    // Read back through the DOM: the same value.
    Held<QexIDOMDocument> document;
    QexUnicodeString escaped(text);
    // The text alone may be bare characters or several VAL elements, so it needs one enclosing
    // element to parse as a document.
    ASSERT_EQ(QexDOMParse("<V>" + text.str() + "</V>", &document.p), S_OK) << text.str();
    Held<QexIDOMElement> root;
    document.p->GetDocumentElement(&root.p);
    QexUloAny back;
    ASSERT_EQ(QexPLMUloHelpersPrivate::ConvertFromXML(root.p, type, c.multi, back), S_OK);
    // An empty list writes no text at all, which reads the same as a missing value, so it comes
    // back unset.
    if (c.multi == 1 && c.value.GetSize() == 0)
        EXPECT_TRUE(back.IsUnset());
    else
        EXPECT_EQ(back, c.value);
}

// Tests are named by row index from 0, so case7 is the list of dates.
INSTANTIATE_TEST_SUITE_P(Values, XmlWrite, testing::ValuesIn(WriteCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(XmlWriteRules, RefusedWrites) {
    QexCheckCapture checks;
    AttrTypes type = AttrTypes_Integer;
    QexUnicodeString text("held");
    // The output string must be empty on entry; otherwise the call is refused and the string keeps
    // its content.
    EXPECT_EQ(QexPLMUloHelpersPrivate::ConvertToXML(Ints({1}), type, 1, text), E_INVALIDARG);
    EXPECT_EQ(text.str(), "held");
    // Emptied so that the next call can fail only because of its type.
    text = QexUnicodeString();
    type = AttrTypes_None;
    EXPECT_EQ(QexPLMUloHelpersPrivate::ConvertToXML(Ints({1}), type, 1, text), E_FAIL);
}

TEST(XmlWriteRules, Unstream) {
    QexListValQexUnicodeString pieces;
    // A comma ends a piece rather than separating two, so the trailing one adds no empty piece,
    // and "c" without one is refused.
    EXPECT_EQ(QexPLMUloHelpersPrivate::_Unstream("a,b,", pieces), S_OK);
    EXPECT_EQ(pieces, (QexListValQexUnicodeString{"a", "b"}));
    QexCheckCapture checks;
    EXPECT_EQ(QexPLMUloHelpersPrivate::_Unstream("c", pieces), E_INVALIDARG);
    EXPECT_EQ(QexPLMUloHelpersPrivate::_cusCOMMA.str(), ",");
    EXPECT_EQ(QexPLMUloHelpersPrivate::_cusTRUE.str(), "TRUE");
    EXPECT_EQ(QexPLMUloHelpersPrivate::_cusFALSE.str(), "FALSE");
}

} // namespace
