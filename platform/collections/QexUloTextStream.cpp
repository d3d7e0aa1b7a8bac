#include <qex/QexUloTextStream.h>

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include <qex/QexHexDigits.h>

namespace {

template <class T> std::string_view Digits(char (&buffer)[32], T value) {
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer));
}

std::string_view DoubleDigits(char (&buffer)[32], double value) {
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer));
}

void AppendJsonString(std::string& out, std::string_view utf8) {
    // The JSON library's escaping; bytes that are not UTF-8 become U+FFFD rather than bad JSON.
    out += nlohmann::ordered_json(std::string(utf8))
               .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AppendHexString(std::string& out, const QexBinary& bytes) {
    out.push_back('"');
    QexHexDigits::AppendBytes(out, bytes.GetData(), bytes.GetSize());
    out.push_back('"');
}

HRESULT AppendJson(std::string& out, const QexUloAny& v, int depth) {
    // The same bound as the binary stream: deeper values are not written.
    if (depth > 64)
        return E_FAIL;
    char buffer[32];
    if (v.IsList()) {
        out.push_back('[');
        for (int i = 1; i <= v.GetSize(); ++i) {
            QexUloAny item;
            v.GetElement(i, item);
            if (i > 1)
                out.push_back(',');
            if (HRESULT hr = AppendJson(out, item, depth + 1); FAILED(hr))
                return hr;
        }
        out.push_back(']');
        return S_OK;
    }
    switch (v.GetKind()) {
    case QexUloKind_Unset:
        out += "null";
        return S_OK;
    case QexUloKind_Integer: {
        std::int64_t i = 0;
        v.GetLong(i);
        out += Digits(buffer, i);
        return S_OK;
    }
    case QexUloKind_Time: {
        std::int64_t seconds = 0;
        v.GetTime(seconds);
        out += Digits(buffer, seconds);
        return S_OK;
    }
    case QexUloKind_Double: {
        double d = 0;
        v.GetDouble(d);
        if (!std::isfinite(d))
            return E_FAIL;
        out += DoubleDigits(buffer, d);
        return S_OK;
    }
    case QexUloKind_Boolean: {
        bool b = false;
        v.GetBoolean(b);
        out += b ? "true" : "false";
        return S_OK;
    }
    case QexUloKind_String: {
        QexUnicodeString s;
        v.GetString(s);
        AppendJsonString(out, s);
        return S_OK;
    }
    case QexUloKind_Binary:
    case QexUloKind_Uuid: {
        QexBinary b;
        v.GetBinary(b);
        AppendHexString(out, b);
        return S_OK;
    }
    case QexUloKind_Map: {
        out.push_back('{');
        for (int i = 1; i <= v.GetMapItemCount(); ++i) {
            QexUloKeyString key;
            QexUloAny item;
            v.GetMapItemAt(i, key, item);
            if (i > 1)
                out.push_back(',');
            AppendJsonString(out, key.GetText());
            out.push_back(':');
            if (HRESULT hr = AppendJson(out, item, depth + 1); FAILED(hr))
                return hr;
        }
        out.push_back('}');
        return S_OK;
    }
    default:
        return E_NOTIMPL;
    }
}

} // namespace

void QexUloTextStream::StartMemoryOutput() {
    _out.clear();
    _open = true;
    _lost = false;
}

void QexUloTextStream::Close() {
    _open = false;
}

HRESULT QexUloTextStream::GetResult(QexUnicodeString& out) const {
    out = QexUnicodeString(_out);
    return _lost ? E_UNEXPECTED : S_OK;
}

void QexUloTextStream::RaiseIndentation(int n) {
    if (n > 0)
        _indentation += n;
}

void QexUloTextStream::LowerIndentation(int n) {
    if (n > 0)
        _indentation = n >= _indentation ? 0 : _indentation - n;
}

QexUloTextStream& QexUloTextStream::BeginLine() {
    if (_indentWithSpaces && _indentation > 0) {
        if (_open)
            _out.append(static_cast<std::size_t>(_indentation), ' ');
        else
            _lost = true;
    }
    return *this;
}

QexUloTextStream& QexUloTextStream::Write(std::string_view text) {
    if (!_open) {
        _lost = _lost || !text.empty();
        return *this;
    }
    if (!_xmlEscape) {
        _out += text;
        return *this;
    }
    for (char c : text) {
        switch (c) {
        case '&':
            _out += "&amp;";
            break;
        case '"':
            _out += "&quot;";
            break;
        case '<':
            _out += "&lt;";
            break;
        case '>':
            _out += "&gt;";
            break;
        default:
            _out.push_back(c);
        }
    }
    return *this;
}

QexUloTextStream& QexUloTextStream::WriteInteger(std::int64_t value) {
    char buffer[32];
    return Write(Digits(buffer, value));
}

QexUloTextStream& QexUloTextStream::WriteUnsigned(std::uint64_t value) {
    char buffer[32];
    return Write(Digits(buffer, value));
}

QexUloTextStream& QexUloTextStream::WriteDouble(double value) {
    char buffer[32];
    return Write(DoubleDigits(buffer, value));
}

HRESULT QexUloTextStream::WriteJson(const QexUloAny& value) {
    std::string json;
    if (HRESULT hr = AppendJson(json, value, 0); FAILED(hr))
        return hr;
    Write(json);
    return S_OK;
}
