/*
 * Parses XML with pugixml and shows the resulting tree through reference-counted DOM interfaces.
 * QexDOMParse checks the raw text, parses it, checks the tree and hands out a DocumentImpl; from
 * there each step to a child or a list makes a new wrapper. All wrappers hold the parsed document
 * through a shared pointer, so it lives until the last of them is released. The tree is not
 * changed once it has been checked.
 */
#include "QexIDOMNode.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace {

using Document = std::shared_ptr<pugi::xml_document>;

// Counted objects: shared between threads only through their count (atomic).
template <class Base> class Counted : public Base {
public:
    unsigned long AddRef() override { return ++_count; }
    // Decides on the value the decrement returned: once the count has dropped, another thread may
    // delete the object, so members must not be read again here.
    unsigned long Release() override {
        const unsigned long left = --_count;
        if (left == 0)
            delete this;
        return left;
    }

private:
    // Starts at 1, the reference that the creator hands to its caller, so no AddRef follows a new.
    std::atomic<unsigned long> _count{1};
};

// Declared ahead because NodeImpl wraps children, while the definition needs the classes derived
// from NodeImpl.
QexIDOMNode* Wrap(const Document& document, pugi::xml_node node);

// The node operations shared by elements, plain nodes and the document; Base selects the interface
// they are offered through.
template <class Base> class NodeImpl : public Counted<Base> {
public:
    NodeImpl(Document document, pugi::xml_node node) : _document(std::move(document)), _node(node) {}

    HRESULT GetFirstChild(QexIDOMNode** out) override {
        if (!out)
            return E_POINTER;
        pugi::xml_node child = _node.first_child();
        *out = child ? Wrap(_document, child) : nullptr;
        return *out ? S_OK : S_FALSE;
    }
    HRESULT GetNodeType(unsigned short& type) override {
        switch (_node.type()) {
        case pugi::node_element:
            type = QexIDOMNode::ELEMENT_NODE;
            break;
        case pugi::node_pcdata:
            type = QexIDOMNode::TEXT_NODE;
            break;
        case pugi::node_cdata:
            type = QexIDOMNode::CDATA_SECTION_NODE;
            break;
        case pugi::node_comment:
            type = QexIDOMNode::COMMENT_NODE;
            break;
        // An XML declaration has no W3C number of its own here and is reported as a processing
        // instruction.
        case pugi::node_pi:
        case pugi::node_declaration:
            type = QexIDOMNode::PROCESSING_INSTRUCTION_NODE;
            break;
        case pugi::node_doctype:
            type = QexIDOMNode::DOCUMENT_TYPE_NODE;
            break;
        case pugi::node_document:
            type = QexIDOMNode::DOCUMENT_NODE;
            break;
        // A null handle ends here, with type left unset.
        default:
            return E_FAIL;
        }
        return S_OK;
    }
    HRESULT GetNodeValue(QexUnicodeString& value) override {
        value = QexUnicodeString(_node.value());
        return S_OK;
    }
    HRESULT GetNodeName(QexUnicodeString& name) override {
        switch (_node.type()) {
        case pugi::node_pcdata:
            name = "#text";
            break;
        case pugi::node_cdata:
            name = "#cdata-section";
            break;
        case pugi::node_comment:
            name = "#comment";
            break;
        case pugi::node_document:
            name = "#document";
            break;
        default:
            name = QexUnicodeString(_node.name());
            break;
        }
        return S_OK;
    }
    HRESULT GetChildNodes(QexIDOMNodeList** out) override;

protected:
    Document _document;
    // A bare handle into the tree owned by _document; without that shared pointer it would dangle.
    pugi::xml_node _node;
};

class ElementImpl final : public NodeImpl<QexIDOMElement> {
public:
    using NodeImpl::NodeImpl;
    HRESULT GetTagName(QexUnicodeString& name) override { return GetNodeName(name); }
    HRESULT GetAttribute(std::string_view name, QexUnicodeString& value) override {
        // pugixml wants a zero-terminated name, which a string_view does not promise, hence the
        // copy.
        const std::string key(name);
        pugi::xml_attribute attribute = _node.attribute(key.c_str());
        value = QexUnicodeString(attribute ? attribute.value() : "");
        // An attribute present but empty gives S_OK, so only the result tells it from a missing
        // one.
        return attribute ? S_OK : S_FALSE;
    }
};

class PlainNodeImpl final : public NodeImpl<QexIDOMNode> {
public:
    using NodeImpl::NodeImpl;
};

class DocumentImpl final : public NodeImpl<QexIDOMDocument> {
public:
    // An xml_document is itself an xml_node, so the inherited operations start at the document
    // node, above the root element.
    explicit DocumentImpl(const Document& document) : NodeImpl(document, *document) {}
    HRESULT GetDocumentElement(QexIDOMElement** out) override {
        if (!out)
            return E_POINTER;
        pugi::xml_node root = _document->document_element();
        *out = root ? new (std::nothrow) ElementImpl(_document, root) : nullptr;
        return *out ? S_OK : S_FALSE;
    }
};

// Collects the child handles once, so that Item reaches a position directly instead of walking
// siblings. Asking twice for one position gives two separate wrappers, each with its own reference
// to release.
class NodeListImpl final : public Counted<QexIDOMNodeList> {
public:
    NodeListImpl(Document document, pugi::xml_node parent) : _document(std::move(document)) {
        for (pugi::xml_node child : parent.children())
            _children.push_back(child);
    }
    HRESULT GetLength(int& length) override {
        length = static_cast<int>(_children.size());
        return S_OK;
    }
    HRESULT Item(int position, QexIDOMNode** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (position < 0 || position >= static_cast<int>(_children.size()))
            return E_INVALIDARG;
        *out = Wrap(_document, _children[static_cast<std::size_t>(position)]);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

private:
    Document _document;
    std::vector<pugi::xml_node> _children;
};

// Defined down here because it needs NodeListImpl complete. A node without children gives S_OK and
// a list of length 0, not S_FALSE.
template <class Base> HRESULT NodeImpl<Base>::GetChildNodes(QexIDOMNodeList** out) {
    if (!out)
        return E_POINTER;
    *out = new (std::nothrow) NodeListImpl(_document, _node);
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Elements get ElementImpl, so a node whose type is ELEMENT_NODE is also a QexIDOMElement. The
// result carries one reference, or is null when memory runs out.
QexIDOMNode* Wrap(const Document& document, pugi::xml_node node) {
    if (node.type() == pugi::node_element)
        return new (std::nothrow) ElementImpl(document, node);
    return new (std::nothrow) PlainNodeImpl(document, node);
}

// Well-formedness that the parser leaves to its caller: one root element and no text beside it, each
// attribute once.
bool WellFormed(const pugi::xml_document& document) {
    int roots = 0;
    for (pugi::xml_node child : document.children()) {
        if (child.type() == pugi::node_element)
            ++roots;
        // Text outside the root element would be silently left out of every reading.
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            return false;
    }
    // A fragment parse accepts no root or several, so the count must be checked here.
    if (roots != 1)
        return false;
    // An explicit stack instead of recursion: deeply nested elements use heap memory and cannot
    // exhaust the call stack. The order of visits does not matter.
    std::vector<pugi::xml_node> pending = {document.document_element()};
    while (!pending.empty()) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        // A hashed set: an element with very many attributes must not cost their count squared.
        std::unordered_set<std::string_view> names;
        for (pugi::xml_attribute attribute : node.attributes())
            if (!names.insert(attribute.name()).second)
                return false;
        for (pugi::xml_node child : node.children())
            if (child.type() == pugi::node_element)
                pending.push_back(child);
    }
    return true;
}

// Whether a character reference names a character XML allows.
bool IsXmlCharacter(std::uint32_t c) {
    // The gaps leave out the surrogates 0xD800 to 0xDFFF, and 0xFFFE and 0xFFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Character references outside comments, CDATA sections and processing instructions must be well formed
// and name an XML character: the parser writes &#0; as a zero that ends the text there, and surrogates
// or values above U+10FFFF as bytes that are not UTF-8.
bool CharacterReferencesValid(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> kLiteralSections[] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    std::size_t i = 0;
    while (i < text.size()) {
        bool skipped = false;
        for (const auto& [open, close] : kLiteralSections)
            if (text.substr(i, open.size()) == open) {
                // The search starts behind the opening mark, so in "<!-->" the closing mark cannot
                // overlap it. An unclosed section ends the scan without a verdict here.
                const std::size_t end = text.find(close, i + open.size());
                i = end == std::string_view::npos ? text.size() : end + close.size();
                skipped = true;
                break;
            }
        if (skipped)
            continue;
        if (text.substr(i, 2) != "&#") {
            // Steps over plain characters and named entities such as &amp;, which this check does
            // not judge.
            ++i;
            continue;
        }
        i += 2;
        // Only a small x marks hexadecimal: in "&#X41;" the X is taken as a digit and refused.
        const bool hexadecimal = i < text.size() && text[i] == 'x';
        if (hexadecimal)
            ++i;
        std::uint32_t value = 0;
        std::size_t digits = 0;
        for (; i < text.size() && text[i] != ';'; ++i, ++digits) {
            const char c = text[i];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hexadecimal && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hexadecimal && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return false;
            // For "&#x41;" the value goes 4, then 4 * 16 + 1 = 65, the letter A.
            value = value * (hexadecimal ? 16 : 10) + static_cast<std::uint32_t>(digit);
            // Tested after each digit, so value cannot wrap: the largest step is 0x10FFFF * 16 +
            // 15 = 0x10FFFFF, well within 32 bits.
            if (value > 0x10FFFF)
                return false;
        }
        // Refuses a reference cut off before its semicolon, one without digits ("&#;") and one
        // such as "&#xD800;".
        if (i == text.size() || digits == 0 || !IsXmlCharacter(value))
            return false;
        ++i;
    }
    return true;
}

} // namespace

// References are checked on the raw text because the parsed tree holds them already decoded; roots
// and attributes are checked on the tree.
HRESULT QexDOMParse(std::string_view text, QexIDOMDocument** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // A zero byte would end the parse there and drop what follows it; XML text never holds one.
    if (text.find('\0') != std::string_view::npos || !CharacterReferencesValid(text))
        return E_FAIL;
    // Shared from the start, since the wrappers will own it jointly. load_buffer parses a copy, so
    // the caller's text need not outlive this call.
    auto document = std::make_shared<pugi::xml_document>();
    // The default parse drops whitespace-only text and comments and skips the document type: no entity
    // is defined or fetched beyond the predefined ones. As a fragment, text beside the root element is
    // kept, so that it can be refused.
    const pugi::xml_parse_result result = document->load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!result || !WellFormed(*document))
        return E_FAIL;
    *out = new (std::nothrow) DocumentImpl(std::move(document));
    return *out ? S_OK : E_OUTOFMEMORY;
}
