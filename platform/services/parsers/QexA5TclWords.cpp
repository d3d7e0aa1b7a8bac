#include <qex/QexA5TclWords.h>

#include <cstring>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsSpecial(char c) {
    return c == '{' || c == '}' || c == '"' || c == '\\';
}

// Classes of bytes, one table look-up a byte. Bare words: 0 plain, 1 blank, 2 special. Braced words: 1
// for a brace or a backslash.
struct ByteClasses {
    unsigned char bare[256] = {};
    unsigned char braced[256] = {};
    constexpr ByteClasses() {
        bare[static_cast<unsigned char>(' ')] = bare[static_cast<unsigned char>('\t')] = 1;
        for (const char c : {'{', '}', '"', '\\'})
            bare[static_cast<unsigned char>(c)] = 2;
        for (const char c : {'{', '}', '\\'})
            braced[static_cast<unsigned char>(c)] = 1;
    }
};
constexpr ByteClasses kClasses;

} // namespace

bool QexA5TclWords::Next(Word& word) {
    if (_failed)
        return false;
    const char* const text = _text.data();
    const std::size_t size = _text.size();
    std::size_t pos = _pos;
    while (pos < size && IsBlank(text[pos]))
        ++pos;
    if (pos >= size) {
        _pos = pos;
        return false;
    }
    if (text[pos] != '{') {
        const std::size_t start = pos;
        unsigned char k = 0;
        while (pos < size && (k = kClasses.bare[static_cast<unsigned char>(text[pos])]) == 0)
            ++pos;
        if (pos < size && k == 2) {
            _failed = true;
            return false;
        }
        _pos = pos;
        word.raw = _text.substr(start, pos - start);
        word.braced = false;
        return true;
    }
    // A braced word: up to the brace that balances the first; escaped braces do not count.
    const std::size_t start = ++pos;
    int depth = 1;
    while (pos < size) {
        while (pos < size && kClasses.braced[static_cast<unsigned char>(text[pos])] == 0)
            ++pos;
        if (pos >= size)
            break;
        const char c = text[pos];
        if (c == '\\') {
            if (pos + 1 >= size)
                break;
            pos += 2;
            continue;
        }
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            break;
        ++pos;
    }
    if (depth != 0 || pos >= size) {
        _failed = true;
        return false;
    }
    word.raw = _text.substr(start, pos - start);
    word.braced = true;
    ++pos;
    _pos = pos;
    // The closing brace ends the word: only a blank or the end may follow.
    if (pos < size && !IsBlank(text[pos])) {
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
