/*
 * Parses XML text into a reference-counted node tree and checks what is refused, how nodes are
 * read and how long they live. A test parses a string, asks the document for its root element and
 * walks down by first child or child list, releasing each node it was given. Failed parses have to
 * give E_FAIL and a null document.
 */
#include <gtest/gtest.h>

#include <string>

#include <qex/QexIDOMNode.h>

namespace {

// Owns one reference: out parameters write straight into p and the destructor releases it. Fill it
// only once, since a second write would lose the first reference, and do not copy it, since both
// copies would release.
template <class T> struct Held {
    T* p = nullptr;
    ~Held() {
        if (p)
            p->Release();
    }
};

TEST(QexDOM, MalformedTextIsRefused) {
    for (const char* text : {"<a>", "<a></b>", "", "text", "<a x='1' x='2'/>", "<a>&undefined;</a><b/>",
                             "<a>1</a>2", "2<a>1</a>", "<a/><![CDATA[2]]>"}) {
        // The non-null start value is never dereferenced; it shows that the parser itself clears
        // the output on failure.
        QexIDOMDocument* document = reinterpret_cast<QexIDOMDocument*>(1);
        EXPECT_EQ(QexDOMParse(text, &document), E_FAIL) << text;
        EXPECT_EQ(document, nullptr);
    }
}

TEST(QexDOM, NodesNamesTypesAndValues) {
    Held<QexIDOMDocument> document;
    ASSERT_EQ(QexDOMParse("<root a=\"1\">\n  <x>t &amp; &#x41;</x>\n  <![CDATA[<raw>]]><!--c--></root>",
                          &document.p),
              S_OK);
    Held<QexIDOMElement> root;
    ASSERT_EQ(document.p->GetDocumentElement(&root.p), S_OK);
    QexUnicodeString text;
    EXPECT_EQ(root.p->GetTagName(text), S_OK);
    EXPECT_EQ(text.str(), "root");
    EXPECT_EQ(root.p->GetAttribute("a", text), S_OK);
    EXPECT_EQ(text.str(), "1");
    // S_FALSE is a success code, so a SUCCEEDED test would not tell an absent attribute from one
    // that was found.
    EXPECT_EQ(root.p->GetAttribute("b", text), S_FALSE);
    Held<QexIDOMNodeList> children;
    ASSERT_EQ(root.p->GetChildNodes(&children.p), S_OK);
    int length = 0;
    children.p->GetLength(length);
    // The whitespace-only texts between the children and the comment are dropped.
    ASSERT_EQ(length, 2);
    const unsigned short types[] = {QexIDOMNode::ELEMENT_NODE, QexIDOMNode::CDATA_SECTION_NODE};
    for (int i = 0; i < 2; ++i) {
        Held<QexIDOMNode> child;
        ASSERT_EQ(children.p->Item(i, &child.p), S_OK);
        unsigned short type = 0;
        child.p->GetNodeType(type);
        EXPECT_EQ(type, types[i]);
    }
    Held<QexIDOMNode> none;
    // With two children the valid indexes are 0 and 1, so the length itself is already out of
    // range.
    EXPECT_EQ(children.p->Item(2, &none.p), E_INVALIDARG);
    EXPECT_EQ(children.p->Item(-1, &none.p), E_INVALIDARG);
    Held<QexIDOMNode> x, content;
    ASSERT_EQ(root.p->GetFirstChild(&x.p), S_OK);
    ASSERT_EQ(x.p->GetFirstChild(&content.p), S_OK);
    unsigned short type = 0;
    content.p->GetNodeType(type);
    EXPECT_EQ(type, QexIDOMNode::TEXT_NODE);
    content.p->GetNodeValue(text);
    // Both references are decoded: &amp; gives & and &#x41; gives A, hexadecimal 41 being 65.
    EXPECT_EQ(text.str(), "t & A");
    content.p->GetNodeName(text);
    EXPECT_EQ(text.str(), "#text");
    Held<QexIDOMNode> leaf;
    EXPECT_EQ(content.p->GetFirstChild(&leaf.p), S_FALSE);
    EXPECT_EQ(leaf.p, nullptr);
}

TEST(QexDOM, NodesKeepTheirDocumentAlive) {
    QexIDOMDocument* document = nullptr;
    ASSERT_EQ(QexDOMParse("<a><b>kept</b></a>", &document), S_OK);
    QexIDOMElement* root = nullptr;
    document->GetDocumentElement(&root);
    // From here the root is the only reference held, and after its own release only b is. The text
    // can still be read at the end only if a node keeps the whole tree alive, not just itself.
    document->Release();
    Held<QexIDOMNode> b, text;
    root->GetFirstChild(&b.p);
    root->Release();
    b.p->GetFirstChild(&text.p);
    QexUnicodeString value;
    text.p->GetNodeValue(value);
    EXPECT_EQ(value.str(), "kept");
}

TEST(QexDOM, DocumentTypesDefineNoEntity) {
    Held<QexIDOMDocument> document;
    const char* text = "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>";
    if (QexDOMParse(text, &document.p) != S_OK)
        return; // refused outright: nothing was read either
    Held<QexIDOMElement> root;
    document.p->GetDocumentElement(&root.p);
    Held<QexIDOMNode> content;
    ASSERT_EQ(root.p->GetFirstChild(&content.p), S_OK);
    QexUnicodeString value;
    content.p->GetNodeValue(value);
    // The file named by the entity normally has a line starting with root:, so finding that text
    // would mean the entity had been expanded.
    EXPECT_EQ(value.str().find("root:"), std::string::npos);
}

TEST(QexDOM, RepeatedAttributeFoundAmongManyOthers) {
    // One element with many attributes, repeated or not: the repeat is found however far apart.
    std::string distinct = "<a";
    // The names run from n0 to n49999 and the repeated n0 comes after them all, so comparing
    // neighbours would miss it. Comparing every pair would take about 1.25 billion steps.
    for (int i = 0; i < 50000; ++i)
        distinct += " n" + std::to_string(i) + "=''";
    const std::string repeated = distinct + " n0=''/>";
    distinct += "/>";
    Held<QexIDOMDocument> good;
    EXPECT_EQ(QexDOMParse(distinct, &good.p), S_OK);
    QexIDOMDocument* bad = nullptr;
    EXPECT_EQ(QexDOMParse(repeated, &bad), E_FAIL);
    EXPECT_EQ(bad, nullptr);
}

TEST(QexDOM, TextThatWouldBeCutShortIsRefused) {
    // A zero byte, or a reference to a character XML does not allow, would lose the text after it or
    // give text that is not UTF-8.
    const std::string refused[] = {std::string("<a>12\0 34</a>", 13),
                                   std::string("<a>1</a>\0<b/>", 13),
                                   std::string("<a>1</a>\0", 9),
                                   "<a>12&#0;34</a>",
                                   "<a x='&#x0;'/>",
                                   "<a>&#xD800;</a>",
                                   "<a>&#1114112;</a>",
                                   "<a>&#X41;</a>",
                                   "<a>&#;</a>",
                                   "<a>&#12</a>",
                                   "<a>&#99999999999999999999;</a>"};
    // Explicit lengths keep the zero bytes in the strings, and the space in "\0 34" stops the
    // compiler from reading \034 as one octal escape. Among the references, 1114112 is hexadecimal
    // 110000, one past the last code point 10FFFF, D800 is a surrogate, and XML accepts only a
    // small x as the hexadecimal mark.
    for (const std::string& text : refused) {
        QexIDOMDocument* document = nullptr;
        EXPECT_EQ(QexDOMParse(text, &document), E_FAIL) << text;
        EXPECT_EQ(document, nullptr);
    }
    // References in comments, CDATA sections and processing instructions are plain text; allowed
    // characters are decoded.
    for (const char* text : {"<a><!-- &#0; --><![CDATA[&#0;]]><?pi &#0;?></a>", "<a>&#65;&#x10FFFF;&#9;</a>",
                             "<?xml version=\"1.0\"?>\n<!DOCTYPE a>\n<a/>\n\t"}) {
        Held<QexIDOMDocument> document;
        EXPECT_EQ(QexDOMParse(text, &document.p), S_OK) << text;
    }
}

} // namespace
