/*
 * Implements searching, editing, formatting and number parsing on a string held as plain bytes.
 * Positions and lengths count bytes, and case and white space are judged by ASCII alone, so
 * results do not depend on the process locale. The ConvertToNum overloads share ReadNumber, which
 * checks the format against the target type before it parses.
 */
#include <qex/QexString.h>

#include <charconv>
#include <cstdio>
#include <locale.h>
#include <system_error>
#include <type_traits>

#include <qex/QexTextHash.h>

namespace {

// Fixed set instead of isspace, which depends on the locale and is undefined for negative char
// values.
bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::size_t StartIndex(int from) {
    return from < 0 ? 0 : static_cast<std::size_t>(from);
}

// Formatting runs in the C locale, whatever the process has set: texts read back by peers and by
// ConvertToNum need "." as the decimal point. uselocale changes the calling thread only.
class CLocaleScope {
public:
    // If the C locale could not be made, the thread's locale stays as it is and the destructor
    // restores nothing.
    CLocaleScope() : _previous(CLocale() ? uselocale(CLocale()) : locale_t{}) {}
    ~CLocaleScope() {
        if (_previous)
            uselocale(_previous);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    // Made once, kept for the life of the process (read-only afterwards, so shared without a lock).
    static locale_t CLocale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
        return c;
    }
    locale_t _previous;
};

// The conversions ConvertToNum accepts, each for exactly one target type.
enum class NumberKind { Int, Long, LongLong, UInt, ULong, ULongLong, Float, Double };

struct NumberFormat {
    std::string_view format;
    NumberKind kind;
};

// The format must match one entry exactly: "%5d" or " %d" is refused.
constexpr NumberFormat kNumberFormats[] = {
    {"%d", NumberKind::Int},     {"%ld", NumberKind::Long},   {"%lld", NumberKind::LongLong},
    {"%u", NumberKind::UInt},    {"%lu", NumberKind::ULong},  {"%llu", NumberKind::ULongLong},
    {"%e", NumberKind::Float},   {"%f", NumberKind::Float},   {"%g", NumberKind::Float},
    {"%le", NumberKind::Double}, {"%lf", NumberKind::Double}, {"%lg", NumberKind::Double},
};

// Any type not listed falls through to Double, so a new overload for another type needs a branch
// here.
template <class T> constexpr NumberKind KindOf() {
    if constexpr (std::is_same_v<T, int>)
        return NumberKind::Int;
    else if constexpr (std::is_same_v<T, long>)
        return NumberKind::Long;
    else if constexpr (std::is_same_v<T, long long>)
        return NumberKind::LongLong;
    else if constexpr (std::is_same_v<T, unsigned int>)
        return NumberKind::UInt;
    else if constexpr (std::is_same_v<T, unsigned long>)
        return NumberKind::ULong;
    else if constexpr (std::is_same_v<T, unsigned long long>)
        return NumberKind::ULongLong;
    else if constexpr (std::is_same_v<T, float>)
        return NumberKind::Float;
    else
        return NumberKind::Double;
}

// True only if the format is known and meant for the type of the target, so "%d" with a long
// target is refused rather than writing the wrong width.
bool FormatNames(const char* format, NumberKind kind) {
    if (!format)
        return false;
    for (const NumberFormat& f : kNumberFormats)
        if (f.format == format)
            return f.kind == kind;
    return false;
}

// One number of type T from the start of text, the way scanf reads it, but refusing what scanf
// would wrap or clamp silently.
template <class T> bool ParseNumber(std::string_view text, T& value) {
    std::size_t at = 0;
    while (at < text.size() && IsCSpace(text[at]))
        ++at;
    // from_chars does not accept a leading plus, so it is skipped here.
    if (at < text.size() && text[at] == '+') {
        ++at;
        // from_chars takes a '-' of its own: "+-1" is no number.
        if (at < text.size() && text[at] == '-')
            return false;
    } else if constexpr (std::is_unsigned_v<T>) {
        // scanf would wrap "-1" to the largest unsigned value; here it is no number.
        if (at < text.size() && text[at] == '-')
            return false;
    }
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(first, last, value, std::chars_format::general);
    else
        r = std::from_chars(first, last, value, 10);
    // Text after the number is ignored, so "12abc" gives 12. A value out of range fails:
    // "3000000000" does not fit a 32-bit int.
    return r.ec == std::errc();
}

// Returns 1 or 0 like scanf's count of conversions; on 0 the target keeps its old value.
template <class T> int ReadNumber(std::string_view text, T* out, const char* format) {
    T value{};
    if (!out || !FormatNames(format, KindOf<T>()) || !ParseNumber(text, value))
        return 0;
    *out = value;
    return 1;
}

} // namespace

// Gives the byte index of the first match at or after from, or -1. A negative from searches from
// the start.
int QexString::Search(std::string_view what, int from) const {
    const std::size_t at = _bytes.find(what, StartIndex(from));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int QexString::Search(char what, int from) const {
    const std::size_t at = _bytes.find(what, StartIndex(from));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

QexString QexString::SubString(int from, int count) const {
    const std::size_t start = StartIndex(from);
    // Past the end the result is empty; substr itself would throw for a start beyond the size.
    if (start >= _bytes.size())
        return QexString();
    // A negative count means up to the end, and a count that is too large is cut there.
    // SubString(2, 3) of "abcdef" is "cde".
    return QexString(_bytes.substr(start, count < 0 ? std::string::npos : static_cast<std::size_t>(count)));
}

int QexString::ReplaceAll(std::string_view what, std::string_view with) {
    // An empty text would match at every position without moving forward, and the loop below would
    // never end.
    if (what.empty())
        return 0;
    std::size_t at = _bytes.find(what);
    if (at == std::string::npos)
        return 0;
    // One pass into a new buffer: no quadratic shifting, and inserted text is never looked at again.
    std::string out;
    out.reserve(_bytes.size());
    std::size_t done = 0;
    int count = 0;
    // Matches do not overlap: replacing "aa" by "b" in "aaa" matches at 0, sets done to 2, finds
    // no more and gives "ba" with count 1.
    for (; at != std::string::npos; at = _bytes.find(what, done)) {
        out.append(_bytes, done, at - done).append(with);
        done = at + what.size();
        ++count;
    }
    out.append(_bytes, done, std::string::npos);
    // The string is untouched until here, so both arguments may point into it.
    _bytes.swap(out);
    return count;
}

// Changes ASCII letters only; the bytes of multi-byte UTF-8 characters are all above 0x7F and stay
// as they are.
QexString& QexString::ToUpper() {
    for (char& c : _bytes)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return *this;
}

QexString& QexString::ToLower() {
    for (char& c : _bytes)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return *this;
}

QexString& QexString::Strip() {
    std::size_t end = _bytes.size();
    while (end > 0 && IsCSpace(_bytes[end - 1]))
        --end;
    std::size_t begin = 0;
    // Bounded by end, so a string of white space only stops at once with both at 0 and becomes
    // empty.
    while (begin < end && IsCSpace(_bytes[begin]))
        ++begin;
    // The tail goes first, since erasing the front would shift end. For "  a " end is 3 and begin
    // is 2, which leaves "a".
    _bytes.erase(end);
    _bytes.erase(0, begin);
    return *this;
}

QexString QexString::Format(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    QexString text = FormatV(format, args);
    va_end(args);
    return text;
}

QexString QexString::FormatV(const char* format, std::va_list args) {
    if (!format)
        return QexString();
    CLocaleScope cLocale;
    // Most texts are short numbers: one pass into a stack buffer, a second only for long ones.
    char small[256];
    std::va_list again;
    // The first vsnprintf uses up args, so the copy for a second pass must be taken before it;
    // each return path ends the copy.
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    // A negative length reports a formatting error, which gives an empty string.
    if (length < 0) {
        va_end(again);
        return QexString();
    }
    // The length does not count the closing NUL, so 255 bytes still fit the buffer and 256 need
    // the second pass.
    if (static_cast<std::size_t>(length) < sizeof small) {
        va_end(again);
        return QexString(small, static_cast<std::size_t>(length));
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    // The size includes the string's own terminator, where vsnprintf puts its NUL; without the + 1
    // the last character would be lost.
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return QexString(std::move(text));
}

int QexString::ConvertToNum(int* out, const char* format) const {
    return ReadNumber(_bytes, out, format);
}
int QexString::ConvertToNum(long* out, const char* format) const {
    return ReadNumber(_bytes, out, format);
}
int QexString::ConvertToNum(long long* out, const char* format) const {
    return ReadNumber(_bytes, out, format);
}
int QexString::ConvertToNum(unsigned int* out, const char* format) const {
    return ReadNumber(_bytes, out, format);
}
int QexString::ConvertToNum(unsigned long* out, const char* format) const {
    return ReadNumber(_bytes, out, format);
}
int QexString::ConvertToNum(unsigned long long* out, const char* format) const {
    return ReadNumber(_bytes, out, format);
}
int QexString::ConvertToNum(float* out, const char* format) const {
    return ReadNumber(_bytes, out, format);
}
int QexString::ConvertToNum(double* out, const char* format) const {
    return ReadNumber(_bytes, out, format);
}

// Compares bytes as unsigned values and reduces the result to -1, 0 or 1. A prefix comes before
// the longer text: "ab" before "abc".
int QexString::_SortCUS(const QexString& other) const {
    const int c = _bytes.compare(other._bytes);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Hashes the bytes as stored, with no case folding beforehand.
std::uint32_t QexString::ComputeHashKey() const {
    return QexTextHash(_bytes);
}
