// XML value texts read by the type of a named attribute: enumerations become values of its enumeration.
#include <havrel/QexPLMNumberText.h>
#include <havrel/QexPLMPrivateTypeServices.h>
#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>
#include <havrel/QexPLMXmlTagDefs.h>
#include <qex/QexCheck.h>
#include <qex/QexIDOMNode.h>

#include "../xmlvalues/QexPLMXmlValueTexts.h"

namespace {

// Checks the arguments before the lookup and returns the lookup's own failure code, so callers
// test the result and pass it on.
HRESULT Facts(QexPLMType* type, const QexString& attrName, AttrTypes& attrType, unsigned char& multi) {
    if (!QEX_CHECK(type) || !QEX_CHECK(!attrName.IsEmpty()))
        return E_INVALIDARG;
    const HRESULT hr = QexPLMPrivateTypeServices::GetAttributeType(type, attrName, attrType, multi);
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

// Releases the held pointer on every way out of a scope. It must not be copied, since both copies
// would release the same pointer.
template <class T> struct Held {
    T* p = nullptr;
    ~Held() {
        if (p)
            p->Release();
    }
};

} // namespace

// Enumeration values arrive as the text of their index: "3" becomes the integer 3, which SetEnum
// turns into a value of this attribute's enumeration. Other types go to the overload that needs
// just the type.
HRESULT QexPLMUloHelpersPrivate::_ConvertMono(const QexUnicodeString& text, QexPLMType* type,
                                              const QexString& attrName, QexUloAny& out) {
    out.Unset();
    AttrTypes attrType = AttrTypes_None;
    unsigned char multi = 0;
    HRESULT hr = Facts(type, attrName, attrType, multi);
    if (FAILED(hr))
        return hr;
    if (attrType != AttrTypes_Enum)
        return _ConvertMono(text, attrType, out);
    std::int32_t index = 0;
    if (!QEX_CHECK(QexPLMNumberText::ScanInt32(text.str(), index)))
        return E_UNEXPECTED;
    hr = QexPLMUloHelpers::SetEnum(type, attrName, index, out);
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

HRESULT QexPLMUloHelpersPrivate::_ConvertMulti(const QexListValQexUnicodeString& texts, QexPLMType* type,
                                               const QexString& attrName, QexUloAny& out) {
    // Emptied first, so that a failure below does not leave an earlier value behind.
    out.Unset();
    AttrTypes attrType = AttrTypes_None;
    unsigned char multi = 0;
    HRESULT hr = Facts(type, attrName, attrType, multi);
    if (FAILED(hr))
        return hr;
    if (attrType != AttrTypes_Enum)
        return _ConvertMulti(texts, attrType, out);
    QexRawCollint indices;
    // The indices are gathered before the value is set, so with "1" and "x" the second text fails
    // the call and out stays unset.
    for (const QexUnicodeString& text : texts) {
        std::int32_t index = 0;
        if (!QEX_CHECK(QexPLMNumberText::ScanInt32(text.str(), index)))
            return E_UNEXPECTED;
        indices.Append(index);
    }
    hr = QexPLMUloHelpers::SetEnum(type, attrName, indices, out);
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

HRESULT QexPLMUloHelpersPrivate::ConvertFromXML(QexIDOMNode* node, QexPLMType* type,
                                                const QexString& attrName, unsigned char multi,
                                                QexUloAny& out) {
    if (!QEX_CHECK(node && type && !attrName.IsEmpty()))
        return E_INVALIDARG;
    out.Unset();
    Held<QexIDOMNode> first;
    // A node without children stands for an empty value, which just a string attribute can
    // express.
    if (node->GetFirstChild(&first.p) != S_OK || !first.p) {
        AttrTypes attrType = AttrTypes_None;
        unsigned char attrMulti = 0;
        const HRESULT hr = Facts(type, attrName, attrType, attrMulti);
        if (FAILED(hr))
            return hr;
        if (attrType != AttrTypes_String) {
            QexAssertionFailed(
                "***ERROR*** Filter on attribute with empty value can be applied on attribute of type "
                "STRING only.",
                __FILE__, __LINE__);
            return E_FAIL;
        }
        out.SetString("");
        return S_OK;
    }
    unsigned short nodeType = 0;
    if (SUCCEEDED(first.p->GetNodeType(nodeType)) && nodeType == QexIDOMNode::TEXT_NODE) {
        QexUnicodeString text;
        if (FAILED(first.p->GetNodeValue(text)))
            return E_FAIL;
        // The caller's flag, not the attribute's own, decides whether the text is one value or a
        // stream to be split.
        if (multi == 0)
            return _ConvertMono(text, type, attrName, out);
        QexListValQexUnicodeString pieces;
        HRESULT hr = _Unstream(text, pieces);
        if (SUCCEEDED(hr))
            hr = _ConvertMulti(pieces, type, attrName, out);
        return hr;
    }
    // The first child is not readable as text, so the values are collected from the whole node.
    // They are converted as a list even when there is one and multi is 0.
    QexListValQexUnicodeString texts;
    if (FAILED(QexPLMXmlValueTexts::Collect(node, texts)))
        return E_FAIL;
    return _ConvertMulti(texts, type, attrName, out);
}
