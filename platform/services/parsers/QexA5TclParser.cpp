/*
 * Cuts the chunks of an answer into lines, each line into words, and feeds the words to the row
 * builder. Lines labelled as footer or global error carry answer-wide facts and bypass the
 * builder. For the others the builder is driven in a fixed order: the label, all keys, the match,
 * then the values, and the row is kept only once its last value is accepted. The word list and
 * unescaped texts are scratch space reused from line to line, so views into them last only for the
 * current line.
 */
#include <qex/QexA5TclParser.h>

#include <charconv>
#include <cstring>
#include <deque>

#include <simdjson.h>

#include <qex/QexA5RowBuilder.h>
#include <qex/QexA5TclWords.h>

namespace {

constexpr std::string_view kFooterLabel = "footer";
// Holds a blank, so it can only arrive as a braced word; labels are compared after the braces and
// escapes are gone.
constexpr std::string_view kGlobalErrorLabel = "global error";

// The whole word must be the number: "12x" stops at the x and is refused, and so is the braced
// {12}.
bool ReadRowNumber(const QexA5TclWords::Word& word, std::int64_t& out) {
    if (word.braced)
        return false;
    const char* end = word.raw.data() + word.raw.size();
    const auto [ptr, ec] = std::from_chars(word.raw.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

struct QexA5TclParserState {
    std::vector<QexA5TclWords::Word> words; // of the current line
    // A deque because growing it at the end moves no string, so views already handed out for
    // earlier words stay valid.
    std::deque<std::string> texts;          // unescaped words of the current line (stable addresses)
    std::size_t usedTexts = 0;

    // The text of a word: the word itself unless it holds escapes.
    bool TextOf(const QexA5TclWords::Word& w, std::string_view& out) {
        if (!w.escaped) {
            out = w.raw;
            return true;
        }
        return Unescaped(w, out);
    }
    // Kept out of line: most words hold no escape.
    [[gnu::noinline]] bool Unescaped(const QexA5TclWords::Word& w, std::string_view& out) {
        if (usedTexts == texts.size())
            texts.emplace_back();
        std::string& t = texts[usedTexts++];
        // Unescape appends, so the previous line's text has to go first; its capacity stays.
        t.clear();
        if (!QexA5TclWords::Unescape(w.raw, t))
            return false;
        out = t;
        return true;
    }
};

QexA5TclParser::QexA5TclParser() : _state(std::make_unique<QexA5TclParserState>()) {}

QexA5TclParser::~QexA5TclParser() = default;

HRESULT QexA5TclParser::_scan(std::string_view bytes, bool final) {
    std::size_t from = 0;
    // Finishes the line cut by the previous chunk first. After "a 1 k" the chunk " v\nb 2"
    // completes "a 1 k v", and "b 2" becomes the new pending start.
    if (!_pending.empty()) {
        const void* lf = std::memchr(bytes.data(), '\n', bytes.size());
        if (!lf) {
            _pending.append(bytes);
            return final ? _line(_pending, false) : S_OK;
        }
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data());
        _pending.append(bytes.substr(0, at));
        // Checked as UTF-8 only now that it is joined, since the cut may have split a character.
        const HRESULT hr = _line(_pending, false);
        _pending.clear();
        if (FAILED(hr))
            return hr;
        from = at + 1;
    }
    // The whole lines of the chunk are checked as UTF-8 at once; when they are not, line by line, so
    // that the rows before the faulty line are kept as they would be.
    const char* lastLf =
        from < bytes.size()
            ? static_cast<const char*>(memrchr(bytes.data() + from, '\n', bytes.size() - from))
            : nullptr;
    const std::size_t whole = lastLf ? static_cast<std::size_t>(lastLf - bytes.data()) : from;
    // A line feed is never part of a longer UTF-8 sequence, so a valid block means that each line
    // in it is valid. The tail after the last line feed is left out, as its last character may be
    // incomplete.
    const bool checked = whole > from && simdjson::validate_utf8(bytes.data() + from, whole - from);
    while (from < bytes.size()) {
        const void* lf = std::memchr(bytes.data() + from, '\n', bytes.size() - from);
        if (!lf) {
            // The last line of an answer may lack its line feed.
            if (final)
                return _line(bytes.substr(from), false);
            _pending.assign(bytes.substr(from));
            return S_OK;
        }
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data());
        const HRESULT hr = _line(bytes.substr(from, at - from), checked);
        if (FAILED(hr))
            return hr;
        from = at + 1;
    }
    return S_OK;
}

HRESULT QexA5TclParser::_line(std::string_view line, bool checkedUtf8) {
    ++_lineNumber;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (!checkedUtf8 && !simdjson::validate_utf8(line.data(), line.size()))
        return _fail("a line is not UTF-8");
    QexA5TclParserState& s = *_state;
    std::vector<QexA5TclWords::Word>& words = s.words;
    words.clear();
    QexA5TclWords reader(line);
    // Each word read in its place: a word read aside and copied in would wait on its own writes.
    while (reader.Next(words.emplace_back())) {
    }
    // The last slot belongs to the call that answered false. Without it, the count is also the
    // index of the word that failed: "a 7 k {v" gives 3, an odd index past the row number, hence a
    // value.
    words.pop_back();
    const std::size_t n = words.size();
    if (reader.Failed()) {
        // Named by the word that does not read: label, row number, then keys and values in turn.
        const std::size_t at = n;
        return _fail(at == 0   ? "a label does not read"
                     : at == 1 ? "a row number does not read"
                     : at % 2  ? "a value does not read"
                               : "a key does not read");
    }
    if (n == 0)
        return S_OK; // a blank line
    if (n < 2 || !ReadRowNumber(words[1], _rowNumber))
        return _fail("a row number does not read");
    // A label, a row number and key-value pairs always make an even count.
    if (n % 2)
        return _fail("a key has no value");

    // From here on the texts of the previous line are overwritten.
    s.usedTexts = 0;
    std::string_view labelText;
    if (!s.TextOf(words[0], labelText))
        return _fail("a label does not read");

    if (labelText == kFooterLabel || labelText == kGlobalErrorLabel) {
        // Unknown keys are passed over, yet their words must still unescape.
        for (std::size_t i = 2; i < n; i += 2) {
            std::string_view k, v;
            if (!s.TextOf(words[i], k) || !s.TextOf(words[i + 1], v))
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
    // A refused label is no error: the row is counted as skipped and its keys and values are not
    // unescaped.
    if (!b.BeginRow(labelText)) {
        _countSkippedRow();
        return S_OK;
    }
    for (std::size_t i = 2; i < n; i += 2) {
        std::string_view k;
        if (!s.TextOf(words[i], k))
            return _fail("a key does not read");
        b.AddKey(k);
    }
    // Comes after all the keys and before the first value, because the loop below addresses values
    // by key index alone.
    b.MatchRow(_rowNumber);
    QexA5RowBuilder::Piece piece;
    for (std::size_t i = 3; i < n; i += 2) {
        const std::size_t keyIndex = (i - 3) / 2;
        const QexA5TclWords::Word& w = words[i];
        if (b.IsMultiValued(keyIndex)) {
            HRESULT hr = b.BeginList(keyIndex);
            // Splits the raw word, escapes kept, so that an escaped brace inside an element does
            // not count as a list brace. Each element is then unescaped by itself: {a {b c}} gives
            // "a" and "b c", and {} gives an empty list.
            QexA5TclWords elements(w.raw);
            QexA5TclWords::Word e;
            while (SUCCEEDED(hr) && elements.Next(e)) {
                if (!s.TextOf(e, piece.text))
                    return _fail("a list element does not read");
                hr = b.AddListElement(piece);
            }
            if (elements.Failed())
                return _fail("a list does not read");
            // EndList is reached only when every element was accepted.
            if (FAILED(hr) || FAILED(b.EndList()))
                return _fail(b.Reason());
            continue;
        }
        if (!s.TextOf(w, piece.text))
            return _fail("a value does not read");
        if (FAILED(b.SetValue(keyIndex, piece)))
            return _fail(b.Reason());
    }
    _keepRow(b.EndRow());
    return S_OK;
}
