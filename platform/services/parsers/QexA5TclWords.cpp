#include <qex/QexA5TclWords.h>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first position from pos whose byte ends a bare word (a blank or a special byte), or size.
std::size_t BareStop(const char* text, std::size_t pos, std::size_t size) {
#if defined(__SSE2__)
    // Sixteen bytes a step while sixteen remain.
    const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), open = _mm_set1_epi8('{'),
                  close = _mm_set1_epi8('}'), quote = _mm_set1_epi8('"'), back = _mm_set1_epi8('\\');
    for (; pos + 16 <= size; pos += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + pos));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, blank), _mm_cmpeq_epi8(v, tab)),
                                      _mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, close))),
                         _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, back)));
        if (const int mask = _mm_movemask_epi8(hit))
            return pos + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (pos < size && kClasses.bare[static_cast<unsigned char>(text[pos])] == 0)
        ++pos;
    return pos;
}

// The first position from pos holding a brace or a backslash, or size.
std::size_t BracedStop(const char* text, std::size_t pos, std::size_t size) {
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}'), back = _mm_set1_epi8('\\');
    for (; pos + 16 <= size; pos += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + pos));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, close)),
                                         _mm_cmpeq_epi8(v, back));
        if (const int mask = _mm_movemask_epi8(hit))
            return pos + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (pos < size && kClasses.braced[static_cast<unsigned char>(text[pos])] == 0)
        ++pos;
    return pos;
}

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
        pos = BareStop(text, pos, size);
        if (pos < size && !IsBlank(text[pos])) {
            _failed = true;
            return false;
        }
        _pos = pos;
        word.raw = _text.substr(start, pos - start);
        word.braced = false;
        word.escaped = false;
        return true;
    }
    // A braced word: up to the brace that balances the first; escaped braces do not count.
    const std::size_t start = ++pos;
    int depth = 1;
    bool escaped = false;
    while (true) {
        pos = BracedStop(text, pos, size);
        if (pos >= size)
            break;
        const char c = text[pos];
        if (c == '\\') {
            if (pos + 1 >= size)
                break;
            escaped = true;
            pos += 2;
            continue;
        }
        if (c == '{')
            ++depth;
        else if (--depth == 0)
            break;
        ++pos;
    }
    if (depth != 0 || pos >= size) {
        _failed = true;
        return false;
    }
    word.raw = _text.substr(start, pos - start);
    word.braced = true;
    word.escaped = escaped;
    ++pos;
    _pos = pos;
    // The closing brace ends the word: only a blank or the end may follow.
    if (pos < size && !IsBlank(text[pos])) {
        _failed = true;
        return false;
    }
    return true;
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
