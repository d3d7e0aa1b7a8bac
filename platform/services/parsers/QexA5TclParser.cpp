#include <qex/QexA5TclParser.h>

#include <charconv>
#include <cstring>
#include <deque>

#include <simdjson.h>

#include <qex/QexA5RowBuilder.h>
#include <qex/QexA5TclWords.h>

namespace {

constexpr std::string_view kFooterLabel = "footer";
constexpr std::string_view kGlobalErrorLabel = "global error";

bool ReadRowNumber(const QexA5TclWords::Word& word, std::int64_t& out) {
    if (word.braced)
        return false;
    const char* end = word.raw.data() + word.raw.size();
    const auto [ptr, ec] = std::from_chars(word.raw.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

struct QexA5TclParserState {
    std::vector<QexA5TclWords::Word> values;
    std::deque<std::string> texts; // unescaped words of the current line (stable addresses)
    std::size_t usedTexts = 0;
    std::string text;
};

QexA5TclParser::QexA5TclParser() : _state(std::make_unique<QexA5TclParserState>()) {}

QexA5TclParser::~QexA5TclParser() = default;

HRESULT QexA5TclParser::_scan(std::string_view bytes, bool final) {
    std::size_t from = 0;
    if (!_pending.empty()) {
        const void* lf = std::memchr(bytes.data(), '\n', bytes.size());
        if (!lf) {
            _pending.append(bytes);
            return final ? _line(_pending) : S_OK;
        }
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data());
        _pending.append(bytes.substr(0, at));
        const HRESULT hr = _line(_pending);
        _pending.clear();
        if (FAILED(hr))
            return hr;
        from = at + 1;
    }
    while (from < bytes.size()) {
        const void* lf = std::memchr(bytes.data() + from, '\n', bytes.size() - from);
        if (!lf) {
            if (final)
                return _line(bytes.substr(from));
            _pending.assign(bytes.substr(from));
            return S_OK;
        }
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data());
        const HRESULT hr = _line(bytes.substr(from, at - from));
        if (FAILED(hr))
            return hr;
        from = at + 1;
    }
    return S_OK;
}

HRESULT QexA5TclParser::_line(std::string_view line) {
    ++_lineNumber;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (!simdjson::validate_utf8(line.data(), line.size()))
        return _fail("a line is not UTF-8");
    QexA5TclParserState& s = *_state;
    QexA5TclWords words(line);
    QexA5TclWords::Word label, number;
    if (!words.Next(label))
        return words.Failed() ? _fail("a label does not read") : S_OK; // a blank line
    if (!words.Next(number) || !ReadRowNumber(number, _rowNumber))
        return _fail("a row number does not read");

    s.usedTexts = 0;
    auto textOf = [&s](const QexA5TclWords::Word& w, std::string_view& out) {
        if (QexA5TclWords::IsPlain(w.raw)) {
            out = w.raw;
            return true;
        }
        if (s.usedTexts == s.texts.size())
            s.texts.emplace_back();
        std::string& t = s.texts[s.usedTexts++];
        t.clear();
        if (!QexA5TclWords::Unescape(w.raw, t))
            return false;
        out = t;
        return true;
    };
    std::string_view labelText;
    if (!textOf(label, labelText))
        return _fail("a label does not read");

    s.values.clear();
    QexA5TclWords::Word key, value;
    while (words.Next(key)) {
        if (!words.Next(value))
            return _fail(words.Failed() ? "a value does not read" : "a key has no value");
        s.values.push_back(key);
        s.values.push_back(value);
    }
    if (words.Failed())
        return _fail("a key does not read");

    if (labelText == kFooterLabel || labelText == kGlobalErrorLabel) {
        for (std::size_t i = 0; i < s.values.size(); i += 2) {
            std::string_view k, v;
            if (!textOf(s.values[i], k) || !textOf(s.values[i + 1], v))
                return _fail("a control line does not read");
            if (labelText == kFooterLabel && k == "elapse") {
                std::int64_t ms = 0;
                const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), ms);
                if (ec != std::errc() || ptr != v.data() + v.size())
                    return _fail("the server elapse does not read");
                _setServerElapse(ms);
            } else if (labelText == kGlobalErrorLabel && k == "message") {
                _setGlobalError(v);
            }
        }
        return S_OK;
    }

    QexA5RowBuilder& b = _myBuilder();
    if (!b.BeginRow(labelText)) {
        _countSkippedRow();
        return S_OK;
    }
    for (std::size_t i = 0; i < s.values.size(); i += 2) {
        std::string_view k;
        if (!textOf(s.values[i], k))
            return _fail("a key does not read");
        b.AddKey(k);
    }
    b.MatchRow(_rowNumber);
    QexA5RowBuilder::Piece piece;
    for (std::size_t i = 0; i < s.values.size(); i += 2) {
        const std::size_t keyIndex = i / 2;
        const QexA5TclWords::Word& w = s.values[i + 1];
        if (b.IsMultiValued(keyIndex)) {
            HRESULT hr = b.BeginList(keyIndex);
            QexA5TclWords elements(w.raw);
            QexA5TclWords::Word e;
            while (SUCCEEDED(hr) && elements.Next(e)) {
                if (!textOf(e, piece.text))
                    return _fail("a list element does not read");
                hr = b.AddListElement(piece);
            }
            if (elements.Failed())
                return _fail("a list does not read");
            if (FAILED(hr) || FAILED(b.EndList()))
                return _fail(b.Reason());
            continue;
        }
        if (!textOf(w, piece.text))
            return _fail("a value does not read");
        if (FAILED(b.SetValue(keyIndex, piece)))
            return _fail(b.Reason());
    }
    _keepRow(b.EndRow());
    return S_OK;
}
