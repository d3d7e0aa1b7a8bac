/*
 * Builds an answer in one growing string, _out, as TCL lines or as a JSON document. The
 * constructor opens the JSON document, AddRow appends rows and Finish closes it; in TCL each line
 * is complete as soon as it is written. Footer and global error go out at once in TCL, but are
 * held in fields until Finish in JSON, where they follow the body array. The value helpers append
 * straight to _out and may stop halfway, so AddRow cuts the string back when one fails.
 */
#include <qex/QexA5AnswerWriter.h>

#include <charconv>

#include <nlohmann/json.hpp>

#include <qex/QexA5TclWords.h>
#include <qex/QexA5ValueText.h>

namespace {

// Reserved labels of the control lines and members of the JSON document.
constexpr std::string_view kFooterLabel = "footer";
constexpr std::string_view kGlobalErrorLabel = "global error";

void AppendNumber(std::int64_t v, std::string& out) {
    // The longest value, -9223372036854775808, takes 20 characters, so 24 suffice. to_chars writes
    // no NUL; r.ptr marks the end.
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, r.ptr);
}

// Refuses maps, and references other than enumeration values. A list passes here, so the callers
// must check its elements one by one.
bool Writable(const QexUloAny& v) {
    return v.GetKind() != QexUloKind_Map &&
           !(v.GetKind() == QexUloKind_Reference && v.GetElementKind() != QexUloKind_Enum);
}

} // namespace

QexA5AnswerWriter::QexA5AnswerWriter(Format format) : _format(format) {
    if (_format == Format::Json)
        _out = "{\"xzuq_response\":{\"body\":[";
}

void QexA5AnswerWriter::_tclWord(std::string_view text) {
    QexA5TclWords::AppendWord(text, _out);
}

void QexA5AnswerWriter::_jsonString(std::string_view text) {
    // The JSON library escapes; it refuses text that is not UTF-8 (type error), which AddRow reports.
    _out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
}

HRESULT QexA5AnswerWriter::_tclValue(const QexUloAny& value) {
    if (!Writable(value))
        return E_INVALIDARG;
    if (!value.IsList() && value.GetKind() != QexUloKind_List) {
        std::string text;
        const HRESULT hr = QexA5ValueText::Write(value, text);
        if (FAILED(hr))
            return hr;
        _tclWord(text);
        return S_OK;
    }
    // A multi-valued value: a braced list of words.
    std::string inner;
    // Elements are numbered from 1. An empty list skips the loop and comes out as {}.
    for (int i = 1; i <= value.GetSize(); ++i) {
        QexUloAny element;
        value.GetElement(i, element);
        // Only one level of braces is written, so a list inside a list is refused.
        if (element.IsList() || element.GetKind() == QexUloKind_List || !Writable(element))
            return E_INVALIDARG;
        std::string text;
        const HRESULT hr = QexA5ValueText::Write(element, text);
        if (FAILED(hr))
            return hr;
        if (i > 1)
            inner += ' ';
        QexA5TclWords::AppendWord(text, inner);
    }
    _out += '{';
    _out += inner;
    _out += '}';
    return S_OK;
}

// Lists recurse once per element; as a nested list is refused first, the recursion goes no deeper
// than one level. On failure an opened '[' may remain in _out, which AddRow removes.
HRESULT QexA5AnswerWriter::_jsonValue(const QexUloAny& value) {
    if (!Writable(value))
        return E_INVALIDARG;
    if (value.IsList() || value.GetKind() == QexUloKind_List) {
        _out += '[';
        for (int i = 1; i <= value.GetSize(); ++i) {
            QexUloAny element;
            value.GetElement(i, element);
            if (element.IsList() || element.GetKind() == QexUloKind_List)
                return E_INVALIDARG;
            if (i > 1)
                _out += ',';
            const HRESULT hr = _jsonValue(element);
            if (FAILED(hr))
                return hr;
        }
        _out += ']';
        return S_OK;
    }
    std::string text;
    const HRESULT hr = QexA5ValueText::Write(value, text);
    if (FAILED(hr))
        return hr;
    // Numbers and booleans travel as JSON numbers and booleans, everything else as strings.
    switch (value.GetKind()) {
    case QexUloKind_Integer:
    case QexUloKind_Double:
        _out += text;
        return S_OK;
    case QexUloKind_Boolean:
        // Compares with the TCL spelling, since JSON needs lower-case words; a text other than
        // "TRUE" gives false.
        _out += text == "TRUE" ? "true" : "false";
        return S_OK;
    default:
        _jsonString(text);
        return S_OK;
    }
}

HRESULT QexA5AnswerWriter::AddRow(std::string_view label, std::int64_t rowNumber, const Values& values) {
    if (_finished)
        return E_INVALIDARG;
    // The length before the row. Both failure paths return to it, so a refused row leaves no trace
    // and the writer can go on with the next one.
    const std::size_t mark = _out.size();
    try {
        HRESULT hr = S_OK;
        if (_format == Format::Tcl) {
            _tclWord(label);
            _out += ' ';
            AppendNumber(rowNumber, _out);
            for (const auto& [key, value] : values) {
                _out += ' ';
                _tclWord(key);
                _out += ' ';
                // Leaves only the loop: the line end is still appended, then cut off with the rest
                // of the row below.
                if (FAILED(hr = _tclValue(value)))
                    break;
            }
            _out += '\n';
        } else {
            if (!_firstRow)
                _out += ',';
            _out += "{\"label\":";
            _jsonString(label);
            _out += ",\"row\":";
            AppendNumber(rowNumber, _out);
            _out += ",\"values\":{";
            bool first = true;
            for (const auto& [key, value] : values) {
                if (!first)
                    _out += ',';
                first = false;
                _jsonString(key);
                _out += ':';
                if (FAILED(hr = _jsonValue(value)))
                    break;
            }
            _out += "}}";
        }
        if (FAILED(hr)) {
            _out.resize(mark);
            return hr;
        }
    } catch (const nlohmann::json::exception&) {
        _out.resize(mark);
        return E_INVALIDARG;
    }
    // Changed only on success: if the first row is refused, the next one still starts without a
    // comma.
    _firstRow = false;
    return S_OK;
}

void QexA5AnswerWriter::SetFooterElapse(std::int64_t ms) {
    if (_finished)
        return;
    if (_format == Format::Tcl) {
        _out += kFooterLabel;
        _out += " 0 elapse ";
        AppendNumber(ms, _out);
        _out += '\n';
        return;
    }
    // A later call before Finish replaces the value, whereas each call in TCL adds a line at its
    // place among the rows.
    _elapse = ms;
    _hasElapse = true;
}

void QexA5AnswerWriter::SetGlobalError(std::string_view text) {
    if (_finished)
        return;
    if (_format == Format::Tcl) {
        _tclWord(kGlobalErrorLabel);
        _out += " 0 message ";
        _tclWord(text);
        _out += '\n';
        return;
    }
    _globalError = text;
    _hasGlobalError = true;
}

void QexA5AnswerWriter::AppendRaw(std::string_view bytes) {
    // Leaves _firstRow alone, so the comma before the next JSON row depends only on rows accepted
    // by AddRow.
    if (!_finished)
        _out += bytes;
}

std::string QexA5AnswerWriter::Finish() {
    if (!_finished && _format == Format::Json) {
        // Closes the body array opened in the constructor. Without rows, footer or error the
        // document ends as "body":[]}}, the two braces closing xzuq_response and the document.
        _out += ']';
        if (_hasElapse) {
            _out += ",\"footer\":{\"elapse\":";
            AppendNumber(_elapse, _out);
            _out += '}';
        }
        if (_hasGlobalError) {
            _out += ",\"global error\":";
            try {
                _jsonString(_globalError);
            } catch (const nlohmann::json::exception&) {
                // The failed call threw before appending anything, so the key is still waiting for
                // its value and this text keeps the document well formed.
                _jsonString("(unreadable global error)");
            }
        }
        _out += "}}";
    }
    // Further rows are refused and other writes ignored; a second Finish skips the closing and
    // returns the same text.
    _finished = true;
    return _out;
}
