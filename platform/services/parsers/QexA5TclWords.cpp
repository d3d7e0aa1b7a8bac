#include <qex/QexA5TclWords.h>

#include <cstring>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsSpecial(char c) {
    return c == '{' || c == '}' || c == '"' || c == '\\';
}

} // namespace

bool QexA5TclWords::Next(Word& word) {
    if (_failed)
        return false;
    while (_pos < _text.size() && IsBlank(_text[_pos]))
        ++_pos;
    if (_pos >= _text.size())
        return false;
    if (_text[_pos] != '{') {
        const std::size_t start = _pos;
        while (_pos < _text.size() && !IsBlank(_text[_pos])) {
            if (IsSpecial(_text[_pos])) {
                _failed = true;
                return false;
            }
            ++_pos;
        }
        word.raw = _text.substr(start, _pos - start);
        word.braced = false;
        return true;
    }
    // A braced word: up to the brace that balances the first; escaped braces do not count.
    const std::size_t start = ++_pos;
    int depth = 1;
    while (_pos < _text.size()) {
        const char c = _text[_pos];
        if (c == '\\') {
            if (_pos + 1 >= _text.size())
                break;
            _pos += 2;
            continue;
        }
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            break;
        ++_pos;
    }
    if (depth != 0 || _pos >= _text.size()) {
        _failed = true;
        return false;
    }
    word.raw = _text.substr(start, _pos - start);
    word.braced = true;
    ++_pos;
    // The closing brace ends the word: only a blank or the end may follow.
    if (_pos < _text.size() && !IsBlank(_text[_pos])) {
        _failed = true;
        return false;
    }
    return true;
}

bool QexA5TclWords::IsPlain(std::string_view raw) {
    return raw.find('\\') == std::string_view::npos;
}

bool QexA5TclWords::Unescape(std::string_view raw, std::string& text) {
    std::size_t from = 0;
    while (true) {
        const std::size_t at = raw.find('\\', from);
        if (at == std::string_view::npos) {
            text.append(raw.substr(from));
            return true;
        }
        text.append(raw.substr(from, at - from));
        if (at + 1 >= raw.size())
            return false;
        switch (raw[at + 1]) {
        case '{':
        case '}':
        case '\\':
            text += raw[at + 1];
            break;
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        default:
            return false;
        }
        from = at + 2;
    }
}

void QexA5TclWords::AppendWord(std::string_view text, std::string& line) {
    bool bare = !text.empty();
    for (const char c : text)
        if (IsBlank(c) || IsSpecial(c) || c == '\n' || c == '\r') {
            bare = false;
            break;
        }
    if (bare) {
        line.append(text);
        return;
    }
    line += '{';
    for (const char c : text) {
        switch (c) {
        case '{':
        case '}':
        case '\\':
            line += '\\';
            line += c;
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        default:
            line += c;
        }
    }
    line += '}';
}
