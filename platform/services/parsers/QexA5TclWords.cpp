#include <qex/QexA5TclWords.h>

#include <cstring>

#include <bit>
#include <cstdint>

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

// Sixteen bytes compared at once (the compiler's vector types: SIMD where the target has it).
using Bytes16 = char __attribute__((vector_size(16)));

Bytes16 Load16(const char* p) {
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

Bytes16 Splat(char c) {
    return Bytes16{} + c;
}

// The offset of the first marked byte of a comparison's result, or 16 for none.
std::size_t FirstMarked(Bytes16 marks) {
#if __has_builtin(__builtin_ia32_pmovmskb128)
    // One bit a byte in one instruction, and no branch on which half holds the mark.
    const unsigned bits = static_cast<unsigned>(__builtin_ia32_pmovmskb128(marks));
    return static_cast<std::size_t>(std::countr_zero(bits | 1u << 16));
#else
    std::uint64_t half[2];
    std::memcpy(half, &marks, sizeof half);
    if (half[0])
        return static_cast<std::size_t>(std::countr_zero(half[0])) / 8;
    if (half[1])
        return 8 + static_cast<std::size_t>(std::countr_zero(half[1])) / 8;
    return 16;
#endif
}

constexpr bool kVectorScan = std::endian::native == std::endian::little;

// The first position from pos whose byte ends a bare word (a blank or a special byte), or size.
std::size_t BareStop(const char* text, std::size_t pos, std::size_t size) {
    if constexpr (kVectorScan) {
        // A blank and a double quote differ in one bit only: one comparison finds both.
        const Bytes16 blankOrQuote = Splat('"'), bit = Splat(' ' ^ '"'), tab = Splat('\t'), open = Splat('{'),
                      close = Splat('}'), back = Splat('\\');
        for (; pos + 16 <= size; pos += 16) {
            const Bytes16 v = Load16(text + pos);
            const Bytes16 hit =
                ((v | bit) == blankOrQuote) | (v == tab) | (v == open) | (v == close) | (v == back);
            const std::size_t at = FirstMarked(hit);
            if (at < 16)
                return pos + at;
        }
    }
    while (pos < size && kClasses.bare[static_cast<unsigned char>(text[pos])] == 0)
        ++pos;
    return pos;
}

// The first position from pos holding a brace or a backslash, or size.
std::size_t BracedStop(const char* text, std::size_t pos, std::size_t size) {
    if constexpr (kVectorScan) {
        const Bytes16 open = Splat('{'), close = Splat('}'), back = Splat('\\');
        for (; pos + 16 <= size; pos += 16) {
            const Bytes16 v = Load16(text + pos);
            const std::size_t at = FirstMarked((v == open) | (v == close) | (v == back));
            if (at < 16)
                return pos + at;
        }
    }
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
        word.raw = std::string_view(text + start, pos - start);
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
    word.raw = std::string_view(text + start, pos - start);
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
