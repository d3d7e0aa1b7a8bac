/*
 * Walks the direct children of a node once and appends the text of each match to the caller's
 * list. Texts appended before a failure stay in the list, so a caller that gets E_FAIL may hold a
 * partial result. The node must not be null.
 */
#include "QexPLMXmlValueTexts.h"

#include <havrel/QexPLMXmlTagDefs.h>
#include <qex/QexIDOMNode.h>

namespace {
// Releases a DOM object on scope exit.
template <class T> struct Held {
    T* p = nullptr;
    ~Held() {
        if (p)
            p->Release();
    }
};
} // namespace

namespace QexPLMXmlValueTexts {

HRESULT Collect(QexIDOMNode* node, QexListValQexUnicodeString& texts) {
    Held<QexIDOMNodeList> children;
    int length = 0;
    if (FAILED(node->GetChildNodes(&children.p)) || !children.p || FAILED(children.p->GetLength(length)))
        return E_FAIL;
    const QexUnicodeString& val = QexPLMXmlTagDefs::s().sVAL;
    for (int i = 0; i < length; ++i) {
        // Declared inside the loop so that each child is released before the next one is fetched.
        Held<QexIDOMNode> child;
        if (FAILED(children.p->Item(i, &child.p)) || !child.p)
            return E_FAIL;
        QexUnicodeString name;
        if (FAILED(child.p->GetNodeName(name)) || name.str() != val.str())
            continue;
        Held<QexIDOMNode> content;
        unsigned short contentType = 0;
        QexUnicodeString text;
        // Compared with S_OK rather than tested with FAILED, since S_FALSE also counts as success.
        if (child.p->GetFirstChild(&content.p) != S_OK || !content.p ||
            FAILED(content.p->GetNodeType(contentType)) || contentType != QexIDOMNode::TEXT_NODE ||
            FAILED(content.p->GetNodeValue(text)))
            return E_FAIL;
        texts.Append(text);
    }
    return S_OK;
}

} // namespace QexPLMXmlValueTexts
