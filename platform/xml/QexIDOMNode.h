#pragma once
// A read-only DOM over parsed XML text, with the W3C node operations. Nodes and node lists are
// reference counted: an out pointer carries one reference for the caller, and every node keeps its
// document alive. Node types are the W3C numbers (1 element, 3 text, 4 CDATA section, 7 processing
// instruction, 8 comment, 9 document, 10 document type).
#include <string_view>

#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

class QexIDOMNodeList;

class QexIDOMNode {
public:
    static constexpr unsigned short ELEMENT_NODE = 1;
    static constexpr unsigned short TEXT_NODE = 3;
    static constexpr unsigned short CDATA_SECTION_NODE = 4;
    static constexpr unsigned short PROCESSING_INSTRUCTION_NODE = 7;
    static constexpr unsigned short COMMENT_NODE = 8;
    static constexpr unsigned short DOCUMENT_NODE = 9;
    static constexpr unsigned short DOCUMENT_TYPE_NODE = 10;

    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;

    // S_OK with the first child, S_FALSE and null when there is none; E_POINTER for a null out.
    virtual HRESULT GetFirstChild(QexIDOMNode** out) = 0;
    virtual HRESULT GetNodeType(unsigned short& type) = 0;
    // The text of a text, CDATA, comment or processing-instruction node, entities decoded; the empty
    // text for other nodes.
    virtual HRESULT GetNodeValue(QexUnicodeString& value) = 0;
    // An element's tag name; "#text", "#cdata-section", "#comment", "#document" for the others.
    virtual HRESULT GetNodeName(QexUnicodeString& name) = 0;
    virtual HRESULT GetChildNodes(QexIDOMNodeList** out) = 0;

protected:
    virtual ~QexIDOMNode() = default;
};

class QexIDOMElement : public QexIDOMNode {
public:
    virtual HRESULT GetTagName(QexUnicodeString& name) = 0;
    // S_OK with the attribute's value, S_FALSE and the empty text when the element has none.
    virtual HRESULT GetAttribute(std::string_view name, QexUnicodeString& value) = 0;
};

class QexIDOMNodeList {
public:
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;
    virtual HRESULT GetLength(int& length) = 0;
    // The node at a 0-based position; E_INVALIDARG outside 0 to length - 1.
    virtual HRESULT Item(int position, QexIDOMNode** out) = 0;

protected:
    virtual ~QexIDOMNodeList() = default;
};

class QexIDOMDocument : public QexIDOMNode {
public:
    // The root element; S_FALSE and null when the document has none.
    virtual HRESULT GetDocumentElement(QexIDOMElement** out) = 0;
};

// Parses UTF-8 text held in memory. Malformed text (also a second root element, a repeated attribute, a
// zero byte or a reference to a character XML does not allow) gives E_FAIL and a null document.
// Whitespace-only text between elements and comments are dropped, character references and the five
// predefined entities are decoded, and no document type is read, so no external entity is ever fetched.
HRESULT QexDOMParse(std::string_view text, QexIDOMDocument** out);
