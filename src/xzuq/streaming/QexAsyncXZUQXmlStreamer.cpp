/*
 * Writes the XML frame of a request body and the building blocks of its calls. Header opens the
 * root element and Footer closes it; between them a call runs BeginExecute, BeginParams, the
 * parameters, EndParams, EndExecute. All of these share one stream and its indentation, so each
 * raise by 2 needs its matching lower. Parameter text is escaped on the way out unless the caller
 * passes it as already fit for XML, and array parameters are JSON inside XML, escaped for both.
 */
#include <havrel/QexAsyncXZUQXmlStreamer.h>

#include <cstdint>
#include <cstring>
#include <string>

#include <havrel/QexPLMXmlTagDefs.h>
#include <havrel/QexXZUQNamespace.h>

namespace {

// Whether a text holds one of the characters the stream's XML-escape mode replaces ("&", '"', "<",
// ">"), or, asked for JSON too, a backslash. Eight bytes at a time: a byte equal to c makes
// (w ^ c...) hold a zero byte, which the usual carry test finds. Short texts and the tail of long ones
// are read as one word of overlapping pieces, without a loop over their bytes.
bool HasSpecial(std::string_view text, bool json) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    // Without JSON the fifth test just repeats the one for "&", so the word test needs no branch.
    const std::uint64_t backslash = ones * static_cast<unsigned char>(json ? '\\' : '&');
    const auto special = [backslash](std::uint64_t w) {
        // A zero byte borrows and becomes 0xFF, which leaves its high bit set in the result. The
        // borrow can also mark a 0x01 byte above it, but only when a real zero byte lies below, so
        // the yes-or-no answer stays exact.
        const auto zero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
        return (zero(w ^ (ones * '&')) | zero(w ^ (ones * '"')) | zero(w ^ (ones * '<')) |
                zero(w ^ (ones * '>')) | zero(w ^ backslash)) != 0;
    };
    const auto load8 = [](const char* at) {
        std::uint64_t w;
        std::memcpy(&w, at, 8);
        return w;
    };
    const auto load4 = [](const char* at) {
        std::uint32_t w;
        std::memcpy(&w, at, 4);
        return static_cast<std::uint64_t>(w);
    };
    const char* p = text.data();
    std::size_t n = text.size();
    if (n >= 8) {
        // The loop leaves 1 to 8 bytes, and the last word is read so that it ends with the text.
        // With 13 bytes it tests bytes 0 to 7, then 5 to 12; the overlap is harmless and nothing
        // past the end is read.
        for (; n > 8; p += 8, n -= 8)
            if (special(load8(p)))
                return true;
        return special(load8(p + n - 8));
    }
    // Two overlapping halves cover 4 to 7 bytes: with 6, bytes 0 to 3 and 2 to 5.
    if (n >= 4)
        return special(load4(p) | load4(p + n - 4) << 32);
    if (n == 0)
        return false;
    // One to three bytes; the zero bytes above them equal none of the characters.
    const auto byte = [](char c) { return static_cast<std::uint64_t>(static_cast<unsigned char>(c)); };
    // The indexes 0, n / 2 and n - 1 reach every byte: 0, 0, 0 for one, 0, 1, 1 for two and 0, 1,
    // 2 for three.
    return special(byte(p[0]) | byte(p[n / 2]) << 8 | byte(p[n - 1]) << 16);
}

// What a JSON string needs so that the item stays one item: '"' and '\' escaped. Most texts need
// nothing: they are given back as they are, in one pass and without a copy.
std::string_view JsonEscaped(std::string_view text, std::string& scratch) {
    std::size_t i = 0;
    while (i < text.size() && text[i] != '"' && text[i] != '\\')
        ++i;
    if (i == text.size())
        return text;
    // The assignment drops what an earlier item left, so one scratch serves a whole array. The
    // returned view may point into scratch and holds only until its next use.
    scratch.assign(text.substr(0, i));
    for (; i < text.size(); ++i) {
        if (text[i] == '"' || text[i] == '\\')
            scratch.push_back('\\');
        scratch.push_back(text[i]);
    }
    return scratch;
}

} // namespace

QexAsyncXZUQXmlStreamer::QexAsyncXZUQXmlStreamer() {
    _stream.SetIndentWithSpaces(true);
}

QexAsyncXZUQXmlStreamer::~QexAsyncXZUQXmlStreamer() = default;

QexUloTextStream& QexAsyncXZUQXmlStreamer::Header() {
    _stream.Write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    _stream.Write("<executeSequence xmlns=\"").Write(QexXZUQNamespaceURI).Write("\">\n");
    _stream.RaiseIndentation(2);
    return _stream;
}

QexUloTextStream& QexAsyncXZUQXmlStreamer::Footer() {
    _stream.LowerIndentation(2);
    _stream.Write("</executeSequence>\n");
    return _stream;
}

QexUloTextStream& QexAsyncXZUQXmlStreamer::StreamSetComment(const QexUuid& set) {
    // The set name is a fixed prefix and hexadecimal digits, so it cannot bring in the "--" that
    // XML forbids inside a comment.
    return _stream.Write("<!--Set ").Write(GetSetName(set)).Write(" filled inside template call-->");
}

QexUloTextStream& QexAsyncXZUQXmlStreamer::StreamAddSets(const QexUloArray<QexUuid>& sets,
                                                         const QexUnicodeString& label) {
    for (const QexUuid& set : sets) {
        StreamAddSet(set, label);
        // The single-set writers leave out the line break after their call, so it is added here.
        _stream.Write("\n");
    }
    return _stream;
}

QexUloTextStream& QexAsyncXZUQXmlStreamer::StreamDeleteSets(const QexUloArray<QexUuid>& sets,
                                                            const QexUnicodeString& label) {
    for (const QexUuid& set : sets) {
        StreamDeleteSet(set, label);
        _stream.Write("\n");
    }
    return _stream;
}

void QexAsyncXZUQXmlStreamer::WriteEscaped(std::string_view text) {
    // Most texts (names, types, selects) have nothing to escape: one scan and one append.
    if (!HasSpecial(text, false)) {
        _stream.Write(text);
        return;
    }
    // Escape mode must go off again right after the text, since markup passes through the same
    // stream and its angle brackets would be escaped too.
    _stream.SetXmlEscape(true);
    _stream.Write(text);
    _stream.SetXmlEscape(false);
}

void QexAsyncXZUQXmlStreamer::BeginExecute(std::string_view name, std::string_view version) {
    _stream.BeginLine().Write("<execute>\n");
    _stream.RaiseIndentation(2);
    _stream.BeginLine().Write("<function>");
    WriteEscaped(name);
    _stream.Write("</function>\n<version>");
    WriteEscaped(version);
    _stream.Write("</version>\n");
}

void QexAsyncXZUQXmlStreamer::BeginParams() {
    _stream.BeginLine().Write("<params>\n");
    _stream.RaiseIndentation(2);
}

void QexAsyncXZUQXmlStreamer::EndParams() {
    _stream.LowerIndentation(2);
    _stream.BeginLine().Write("</params>\n");
}

// Leaves the line open after the closing tag; whoever asked for the call ends it, as StreamAddSets
// does.
void QexAsyncXZUQXmlStreamer::EndExecute() {
    _stream.LowerIndentation(2);
    _stream.BeginLine().Write("</execute>");
}

void QexAsyncXZUQXmlStreamer::OpenParam(ParamName name) {
    _stream.BeginLine().Write("<param name=\"");
    if (name.IsPlain())
        _stream.Write(name.Text());
    else
        WriteEscaped(name.Text());
    _stream.Write("\">");
}

void QexAsyncXZUQXmlStreamer::CloseParam() {
    _stream.Write("</param>\n");
}

// Pass escape as false only for text that holds no markup characters or is already escaped, since
// it then goes out unchanged.
void QexAsyncXZUQXmlStreamer::Param(ParamName name, std::string_view value, bool escape) {
    OpenParam(name);
    if (escape)
        WriteEscaped(value);
    else
        _stream.Write(value);
    CloseParam();
}

template <class Texts>
void QexAsyncXZUQXmlStreamer::ParamListOf(ParamName name, const Texts& values, std::string_view separator,
                                          bool onePerLine) {
    OpenParam(name);
    if (onePerLine) {
        _stream.Write("\n");
        _stream.RaiseIndentation(2);
    }
    const int n = values.Size();
    // These arrays count from 1 to Size(). The separator follows each item but the last, so "a"
    // and "b" with "," give "a,b"; an empty list gives a parameter without items.
    for (int i = 1; i <= n; ++i) {
        if (onePerLine)
            _stream.BeginLine();
        WriteEscaped(std::string_view(values[i]));
        if (i < n)
            WriteEscaped(separator);
        if (onePerLine)
            _stream.Write("\n");
    }
    if (onePerLine) {
        // Lowered before the closing tag so that the tag lines up with its opening one. The line
        // breaks and spaces written in this layout are part of the parameter's text.
        _stream.LowerIndentation(2);
        _stream.BeginLine();
    }
    CloseParam();
}

void QexAsyncXZUQXmlStreamer::ParamList(ParamName name, const QexUloArray<QexString>& values,
                                        std::string_view separator, bool onePerLine) {
    ParamListOf(name, values, separator, onePerLine);
}

void QexAsyncXZUQXmlStreamer::ParamList(ParamName name, const QexUloArray<QexUnicodeString>& values,
                                        std::string_view separator, bool onePerLine) {
    ParamListOf(name, values, separator, onePerLine);
}

void QexAsyncXZUQXmlStreamer::ParamUuid(ParamName name, const QexUuid& id) {
    Param(name, GetIdText(id), false);
}

void QexAsyncXZUQXmlStreamer::ParamInt(ParamName name, long long value) {
    OpenParam(name);
    _stream.WriteInteger(value);
    CloseParam();
}

// Writes the texts as a JSON array inside the parameter. The quotes around the items go out raw,
// which XML allows in element content.
template <class Texts> void QexAsyncXZUQXmlStreamer::ParamQuotedArray(ParamName name, const Texts& texts) {
    OpenParam(name);
    _stream.Write("[");
    bool first = true;
    std::string scratch;
    for (const QexUnicodeString& text : texts) {
        _stream.Write(first ? "\"" : ",\"");
        first = false;
        // JSON escaping has to come first: a"b becomes a\"b and then a\&quot;b, which an XML
        // reader turns back into a\"b. The other way round, the JSON step would find no quote to
        // escape, and the reader would restore a bare one that ends the item early.
        if (HasSpecial(text, true))
            WriteEscaped(JsonEscaped(text, scratch));
        else
            _stream.Write(text);
        _stream.Write("\"");
    }
    _stream.Write("]");
    CloseParam();
}

void QexAsyncXZUQXmlStreamer::ParamStringArray(ParamName name, const QexUloArray<QexUnicodeString>& texts) {
    ParamQuotedArray(name, texts);
}

void QexAsyncXZUQXmlStreamer::ParamSelect(ParamName name, const xZUQRequest::Selects& select) {
    ParamQuotedArray(name, select.Set);
}

void QexAsyncXZUQXmlStreamer::ParamUuidArray(ParamName name, const QexUloArray<QexUuid>& ids) {
    OpenParam(name);
    _stream.Write("[");
    for (int i = 1; i <= ids.Size(); ++i) {
        if (i > 1)
            _stream.Write(",");
        // Hexadecimal digits need neither JSON nor XML escaping.
        _stream.Write("\"").Write(GetIdText(ids[i])).Write("\"");
    }
    _stream.Write("]");
    CloseParam();
}

HRESULT QexAsyncXZUQXmlStreamer::ParamJson(ParamName name, const QexUloAny& value, bool escape) {
    // The value is first written to a stream of its own, so a failed conversion returns before the
    // parameter is opened and leaves the body untouched.
    QexUloTextStream json;
    json.StartMemoryOutput();
    if (const HRESULT hr = json.WriteJson(value); FAILED(hr))
        return hr;
    QexUnicodeString text;
    json.GetResult(text);
    if (escape)
        QexPLMXmlTagDefs::s().Escape(text);
    // Any escaping is already done, so Param must not repeat it: "&amp;" would turn into
    // "&amp;amp;".
    Param(name, text, false);
    return S_OK;
}

void QexAsyncXZUQXmlStreamer::ParamFormat(const xZUQRequest::Args& instruction) {
    // Only 1 selects JSON; every other number falls back to "tcl".
    Param("format", instruction.AnswerFormat == 1 ? "json" : "tcl", false);
}
