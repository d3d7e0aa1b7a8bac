// Attribute values as the text content of XML request elements, and back from parsed XML nodes.
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include <havrel/QexPLMNumberText.h>
#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>
#include <havrel/QexPLMXmlTagDefs.h>
#include <qex/QexCheck.h>
#include <qex/QexIDOMNode.h>

#include "QexPLMXmlValueTexts.h"
#include <qex/QexIVDBinaryHelpers.h>
#include <qex/QexIVDDBAbstractionServices.h>
#include <qex/QexIVDUloHelpers.h>

// _Unstream splits at the first character of this text, so it must not be empty.
const QexUnicodeString QexPLMUloHelpersPrivate::_cusCOMMA(",");
// The two boolean words are shared by writing and reading, so a change here alters both directions
// together.
const QexUnicodeString QexPLMUloHelpersPrivate::_cusFALSE("FALSE");
const QexUnicodeString QexPLMUloHelpersPrivate::_cusTRUE("TRUE");

namespace {

using UH = QexPLMUloHelpers;

// Passes hr through unchanged after reporting a failure, so a return statement can wrap a call in
// it. S_FALSE counts as success.
HRESULT Checked(HRESULT hr) {
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}

// A list element keeps its double quotation marks.
std::string EscapeListElement(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The single pass never looks again at what it has appended, so the ampersand of an inserted
    // entity isn't escaped a second time.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

std::string DoubleText(double d) {
    QexUnicodeString text;
    QexIVDDBAbstractionServices::GetCEncodedDouble(d, text);
    return text.str();
}

// Two digits make one byte, so an odd length is refused: 0aF fails and 0aFF passes. Both letter
// cases are accepted, and so is an empty text.
bool IsHexadecimal(std::string_view text) {
    if (text.size() % 2 != 0)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// One value text read by type; false with the code for a text that does not read.
struct Reader {
    AttrTypes type;
    HRESULT Integer(const QexUnicodeString& text, int& out) const {
        // The scan fills a local first, so a text that fails to read leaves out as it was.
        std::int32_t v = 0;
        if (!QEX_CHECK(QexPLMNumberText::ScanInt32(text.str(), v)))
            return E_UNEXPECTED;
        out = v;
        return S_OK;
    }
    HRESULT Double(const QexUnicodeString& text, double& out) const {
        return QEX_CHECK(QexPLMNumberText::ScanDouble(text.str(), out)) ? S_OK : E_UNEXPECTED;
    }
    HRESULT Date(const QexUnicodeString& text, QexTime& out) const {
        // A list element of -1 seconds is written as 18446744073709551615, and the cast below
        // turns that back into -1.
        std::uint64_t seconds = 0;
        if (!QEX_CHECK(QexPLMNumberText::ScanUInt64(text.str(), seconds)))
            return E_UNEXPECTED;
        // The list form writes a date's seconds as unsigned 64 bits: the same bits read back.
        out = QexTime(static_cast<std::int64_t>(seconds));
        return S_OK;
    }
    // The comparison is exact and case-sensitive: true or 1 gives E_FAIL, and out is then left
    // alone.
    HRESULT Boolean(const QexUnicodeString& text, unsigned char& out) const {
        if (text.str() == QexPLMUloHelpersPrivate::_cusTRUE.str())
            out = 1;
        else if (text.str() == QexPLMUloHelpersPrivate::_cusFALSE.str())
            out = 0;
        else
            return E_FAIL;
        return S_OK;
    }
    HRESULT Binary(const QexUnicodeString& text, QexBinary& out) const {
        // Text that is not hexadecimal is refused rather than stored as an empty binary.
        if (!QEX_CHECK(IsHexadecimal(text.str())))
            return E_UNEXPECTED;
        out = QexIVDBinaryHelpers::GetSeqFromHexa(text.c_str(), text.GetLengthInByte());
        return S_OK;
    }
};

} // namespace

// Turns a value into element text. A multi of 0 gives one bare text, 1 gives a run of value
// elements, and other numbers return S_OK with out still empty. out must come in empty, because
// that is also how a value without text is told to the caller.
HRESULT QexPLMUloHelpersPrivate::ConvertToXML(const QexUloAny& any, AttrTypes& type, unsigned char multi,
                                              QexUnicodeString& out) {
    if (!QEX_CHECK(out.IsEmpty()))
        return E_INVALIDARG;
    if (type == AttrTypes_None)
        return E_FAIL;
    const QexPLMXmlTagDefs& tags = QexPLMXmlTagDefs::s();
    if (multi == 0) {
        HRESULT hr = S_OK;
        std::string text;
        // Each case leaves its result code in hr and its text in text; the lines after the switch
        // decide whether that text is kept.
        switch (type) {
        case AttrTypes_String: {
            QexUnicodeString s;
            hr = UH::GetString(any, s, 1);
            if (hr == S_OK) {
                // Escape changes s in place. The single form escapes through the tag table and the
                // list form through EscapeListElement, so a new escaping rule has to be considered
                // in both.
                tags.Escape(s);
                text = s.str();
            }
            break;
        }
        case AttrTypes_Integer: {
            int i = 0;
            hr = UH::GetInteger(any, i, 1);
            text = QexPLMNumberText::Format(i);
            break;
        }
        case AttrTypes_Enum: {
            int i = 0;
            hr = UH::GetEnum(any, i, 1);
            text = QexPLMNumberText::Format(i);
            break;
        }
        case AttrTypes_Double: {
            double d = 0.0;
            // Values in the pure rich format go through GetDoubleUsingKeepFormat, others through
            // the plain getter. Both leave a number in d, so the formatting is shared.
            hr = QexPLMUloHelpersPrivate::IsPureSingleRichDoubleFormat(any) ? GetDoubleUsingKeepFormat(any, d)
                                                                            : UH::GetDouble(any, d, 1);
            text = DoubleText(d);
            break;
        }
        case AttrTypes_Date: {
            QexTime t;
            hr = UH::GetTime(any, t, 1);
            text = QexPLMNumberText::Format(t.GetSeconds());
            break;
        }
        case AttrTypes_Boolean: {
            unsigned char b = 0;
            hr = UH::GetBoolean(any, b, 1);
            // The boolean is a byte, and only 0 and 1 have a word. Without this test a 2 would be
            // written as TRUE.
            if (hr == S_OK && b > 1)
                return E_FAIL;
            text = (b ? _cusTRUE : _cusFALSE).str();
            break;
        }
        case AttrTypes_Binary: {
            QexBinary b;
            hr = UH::GetBinary(any, b, 1);
            text = QexIVDBinaryHelpers::GetHexaName(b).str();
            break;
        }
        // A type without a case isn't an error here: the caller gets S_OK and an empty out.
        default:
            return S_OK;
        }
        // S_FALSE passes this test but not the next one. The text built from a starting value,
        // such as 0 for an integer, is then dropped and out stays empty.
        if (FAILED(hr))
            return Checked(hr);
        // An empty value of the type has no text.
        if (hr == S_OK)
            out = QexUnicodeString(std::move(text));
        return S_OK;
    }
    if (multi != 1)
        return S_OK;
    // Each case adds one finished text per element, escaped where the type needs it. The wrapping
    // in value elements is done once, after the switch.
    std::vector<std::string> texts;
    HRESULT hr = S_OK;
    switch (type) {
    case AttrTypes_String: {
        QexListValQexUnicodeString l;
        hr = UH::GetString(any, l);
        for (const QexUnicodeString& s : l)
            texts.push_back(EscapeListElement(s.str()));
        break;
    }
    case AttrTypes_Integer:
    case AttrTypes_Enum: {
        QexRawCollint l;
        hr = type == AttrTypes_Enum ? UH::GetEnum(any, l) : UH::GetInteger(any, l);
        for (int i : l)
            texts.push_back(QexPLMNumberText::Format(i));
        break;
    }
    case AttrTypes_Double: {
        // Rich doubles are fetched one at a time, counting from 1, and the loop stops at the first
        // failure. The text pushed for the failing element goes nowhere, since the failed hr
        // returns before the texts are joined.
        if (IsPureListRichDoubleFormat(any)) {
            QexUloAny element;
            for (int i = 1; SUCCEEDED(hr) && i <= any.GetSize(); ++i) {
                double d = 0.0;
                hr = any.GetElement(i, element);
                if (SUCCEEDED(hr))
                    hr = GetDoubleUsingKeepFormat(element, d);
                texts.push_back(DoubleText(d));
            }
            break;
        }
        QexRawColldouble l;
        hr = UH::GetDouble(any, l);
        for (double d : l)
            texts.push_back(DoubleText(d));
        break;
    }
    case AttrTypes_Date: {
        QexListValQexTime l;
        hr = UH::GetTime(any, l);
        for (const QexTime& t : l)
            texts.push_back(QexPLMNumberText::FormatUnsigned(static_cast<std::uint64_t>(t.GetSeconds())));
        break;
    }
    case AttrTypes_Boolean: {
        QexListValQexBoolean l;
        hr = UH::GetBoolean(any, l);
        for (unsigned char b : l) {
            // One bad byte refuses the whole list. out is still empty then, as the earlier words
            // are only in texts.
            if (b > 1)
                return E_FAIL;
            texts.push_back((b ? _cusTRUE : _cusFALSE).str());
        }
        break;
    }
    case AttrTypes_Binary: {
        QexListValQexBinary l;
        hr = UH::GetBinary(any, l);
        for (const QexBinary& b : l)
            texts.push_back(QexIVDBinaryHelpers::GetHexaName(b).str());
        break;
    }
    default:
        return S_OK;
    }
    if (FAILED(hr))
        return Checked(hr);
    // The elements follow each other with nothing between them, and an empty list gives an empty
    // text. Values are inserted as they are, so markup characters must have been escaped before
    // this point.
    std::string text;
    for (const std::string& value : texts)
        text += tags.sLt.str() + tags.sVAL.str() + tags.sGt.str() + value + tags.sLtSlash.str() +
                tags.sVAL.str() + tags.sGt.str();
    out = QexUnicodeString(std::move(text));
    return S_OK;
}

// Cuts a text at its commas and appends the pieces to out, which must come in empty. An empty text
// gives no pieces and S_OK.
HRESULT QexPLMUloHelpersPrivate::_Unstream(const QexUnicodeString& text, QexListValQexUnicodeString& out) {
    if (!QEX_CHECK(out.Size() == 0))
        return E_INVALIDARG;
    const std::string& all = text.str();
    const char comma = _cusCOMMA.str()[0];
    std::size_t start = 0;
    while (start <= all.size()) {
        // Without a further comma find returns npos, and min turns that into the end of the text.
        // For 1,2 the pieces end at 1 and 3; start then becomes 4, past the size of 3, and the
        // loop ends.
        const std::size_t end = std::min(all.find(comma, start), all.size());
        // One trailing comma is accepted: the empty piece after it starts at the end of the text
        // and passes the check. In 1,,2 the empty piece is at 2, and 3 is less than the size of 4,
        // so the check reports it. The result is S_OK in both cases, with the pieces found so far.
        if (end == start) {
            // The pieces stop at the first empty one; values written after it are lost, say so.
            QEX_CHECK(end + 1 >= all.size());
            break;
        }
        out.Append(QexUnicodeString(all.substr(start, end - start)));
        start = end + 1;
    }
    return S_OK;
}

// Reads one text as a single value of the type. out is unset first and a failed read returns
// before the setter, so no earlier value survives a failure.
HRESULT QexPLMUloHelpersPrivate::_ConvertMono(const QexUnicodeString& text, AttrTypes& type, QexUloAny& out) {
    out.Unset();
    const Reader read{type};
    HRESULT hr = S_OK;
    switch (type) {
    case AttrTypes_String:
        return UH::SetString(out, text);
    case AttrTypes_Integer: {
        int i = 0;
        hr = read.Integer(text, i);
        return FAILED(hr) ? hr : UH::SetInteger(out, i);
    }
    case AttrTypes_Double: {
        double d = 0.0;
        hr = read.Double(text, d);
        return FAILED(hr) ? hr : UH::SetDouble(out, d);
    }
    case AttrTypes_Date: {
        QexTime t;
        hr = read.Date(text, t);
        return FAILED(hr) ? hr : Checked(UH::SetTime(out, t));
    }
    case AttrTypes_Boolean: {
        unsigned char b = 0;
        hr = read.Boolean(text, b);
        return FAILED(hr) ? hr : UH::SetBoolean(out, b);
    }
    case AttrTypes_Binary: {
        QexBinary b;
        hr = read.Binary(text, b);
        return FAILED(hr) ? hr : Checked(UH::SetBinary(out, b));
    }
    // ConvertToXML writes an enum as its integer, but reading one back is refused with an
    // assertion and E_FAIL. Types under default return S_OK with out unset instead.
    case AttrTypes_Enum:
        QexAssertionFailed("***ERROR*** enum are not supported in function", __FILE__, __LINE__);
        return E_FAIL;
    default:
        return S_OK;
    }
}

// List counterpart of _ConvertMono, using the same Reader methods, so an element follows the same
// rules as a single value. An empty list of texts isn't a special case: it reaches the setter as
// an empty list.
HRESULT QexPLMUloHelpersPrivate::_ConvertMulti(const QexListValQexUnicodeString& texts, AttrTypes& type,
                                               QexUloAny& out) {
    out.Unset();
    const Reader read{type};
    // Every text is read before anything is stored: a text that does not read leaves out unset.
    auto readAll = [&](auto& list, auto one) -> HRESULT {
        for (const QexUnicodeString& text : texts) {
            // list is deduced as a reference, which has to be removed before value_type can be
            // named. Taking the type from the list lets one lambda serve the different list
            // classes.
            typename std::remove_reference_t<decltype(list)>::value_type value{};
            const HRESULT hr = one(text, value);
            if (FAILED(hr))
                return hr;
            list.Append(value);
        }
        return S_OK;
    };
    HRESULT hr = S_OK;
    switch (type) {
    // Strings need no reading, so the texts are stored directly.
    case AttrTypes_String:
        return UH::SetString(out, texts);
    case AttrTypes_Integer: {
        QexRawCollint l;
        hr = readAll(l, [&](const QexUnicodeString& t, int& v) { return read.Integer(t, v); });
        return FAILED(hr) ? hr : UH::SetInteger(out, l);
    }
    case AttrTypes_Double: {
        QexRawColldouble l;
        hr = readAll(l, [&](const QexUnicodeString& t, double& v) { return read.Double(t, v); });
        return FAILED(hr) ? hr : UH::SetDouble(out, l);
    }
    case AttrTypes_Date: {
        QexListValQexTime l;
        hr = readAll(l, [&](const QexUnicodeString& t, QexTime& v) { return read.Date(t, v); });
        return FAILED(hr) ? hr : UH::SetTime(out, l);
    }
    case AttrTypes_Boolean: {
        QexListValQexBoolean l;
        hr = readAll(l, [&](const QexUnicodeString& t, unsigned char& v) { return read.Boolean(t, v); });
        return FAILED(hr) ? hr : UH::SetBoolean(out, l);
    }
    case AttrTypes_Binary: {
        QexListValQexBinary l;
        hr = readAll(l, [&](const QexUnicodeString& t, QexBinary& v) { return read.Binary(t, v); });
        return FAILED(hr) ? hr : UH::SetBinary(out, l);
    }
    case AttrTypes_Enum:
        QexAssertionFailed("***ERROR*** enum are not supported in function", __FILE__, __LINE__);
        return E_FAIL;
    default:
        return S_OK;
    }
}

namespace {
// Releases a DOM object on scope exit.
template <class T> struct Held {
    // The address of p is handed to a call that fills it in. A Held must not be copied, since each
    // copy would release the same pointer.
    T* p = nullptr;
    ~Held() {
        if (p)
            p->Release();
    }
};
} // namespace

// Reads a node's content in one of two shapes, chosen by its first child: a text node holds a
// single value or a comma-separated list, and otherwise QexPLMXmlValueTexts gathers one text per
// value. Failures of the conversions are reported through Checked.
HRESULT QexPLMUloHelpersPrivate::ConvertFromXML(QexIDOMNode* node, AttrTypes& type, unsigned char multi,
                                                QexUloAny& out) {
    // The arguments are tested before out is unset, so a refused call leaves out as it was.
    if (!QEX_CHECK(node && type != AttrTypes_None))
        return E_INVALIDARG;
    out.Unset();
    Held<QexIDOMNode> first;
    // A node without a first child stands for an empty value, matching the empty text ConvertToXML
    // gives for one. out stays unset and the result is S_OK.
    if (node->GetFirstChild(&first.p) != S_OK || !first.p)
        return S_OK;
    unsigned short nodeType = 0;
    if (SUCCEEDED(first.p->GetNodeType(nodeType)) && nodeType == QexIDOMNode::TEXT_NODE) {
        QexUnicodeString text;
        if (FAILED(first.p->GetNodeValue(text)))
            return E_FAIL;
        // With a multi of 0 the text is kept whole, so a string may contain commas. Otherwise 1,2
        // is split into two values.
        if (multi == 0)
            return Checked(_ConvertMono(text, type, out));
        QexListValQexUnicodeString pieces;
        HRESULT hr = _Unstream(text, pieces);
        if (SUCCEEDED(hr))
            hr = _ConvertMulti(pieces, type, out);
        return Checked(hr);
    }
    // multi isn't consulted on this path: the collected texts go to out as a list even when it is
    // 0.
    QexListValQexUnicodeString texts;
    if (FAILED(QexPLMXmlValueTexts::Collect(node, texts)))
        return E_FAIL;
    return Checked(_ConvertMulti(texts, type, out));
}
