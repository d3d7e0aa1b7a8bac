#pragma once
// The platform's 8-bit byte string. Holds any bytes; converts freely with std::string_view.
// Positions and counts are byte offsets; a search that finds nothing answers -1. Texts are made and
// read in the C locale whatever the process locale, and 64-bit numbers use the portable formats
// (PRId64/SCNd64 and friends), never a runtime-specific "%I64d".
#include <compare>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QexUnicodeString;

class QexString {
public:
    QexString() = default;
    QexString(const char* text) : _bytes(text ? text : "") {}
    QexString(const char* bytes, std::size_t count)
        : _bytes(bytes ? std::string(bytes, count) : std::string()) {}
    QexString(std::string_view text) : _bytes(text) {}
    QexString(std::string text) : _bytes(std::move(text)) {}

    const char* CastToCharPtr() const { return _bytes.c_str(); }
    const char* c_str() const { return _bytes.c_str(); }
    int GetLengthInChar() const { return static_cast<int>(_bytes.size()); }
    int GetLengthInByte() const { return static_cast<int>(_bytes.size()); }
    bool IsEmpty() const { return _bytes.empty(); }
    const std::string& str() const { return _bytes; }
    operator std::string_view() const { return _bytes; }

    // The byte at index, or 0 outside the string.
    char operator[](int index) const {
        return index >= 0 && index < GetLengthInByte() ? _bytes[static_cast<std::size_t>(index)] : '\0';
    }

    // First occurrence at or after from (a negative from counts as 0); -1 when absent. The empty
    // text is found at from itself while from lies within the string or at its end.
    int Search(std::string_view what, int from = 0) const;
    int Search(char what, int from = 0) const;
    // count bytes from from, clamped to the string; a negative count runs to the end.
    QexString SubString(int from, int count = -1) const;
    bool StartsWith(std::string_view prefix) const { return std::string_view(_bytes).starts_with(prefix); }

    // Replaces every occurrence of what, left to right, without rescanning the inserted text; gives
    // the number of replacements. An empty what replaces nothing.
    int ReplaceAll(std::string_view what, std::string_view with);
    // ASCII letters only: every word the library compares is ASCII, and other bytes stay intact.
    QexString& ToUpper();
    QexString& ToLower();
    // Removes C-locale white space (space, tab, line feed, carriage return, vertical tab, form feed)
    // at both ends.
    QexString& Strip();

    // printf-style text. A null format or a format the C library cannot render gives the empty text.
    [[gnu::format(printf, 1, 2)]] static QexString Format(const char* format, ...);

    // scanf-style reading of one number: gives the number of values read (1 or 0) and sets out only
    // when one was read. Leading white space is skipped and text after the number is ignored, as
    // scanf does. format is exactly one conversion matching out's type: "%d" int, "%ld" long,
    // "%lld" long long, "%u", "%lu", "%llu" the unsigned ones, "%e"/"%f"/"%g" float, "%le"/"%lf"/"%lg"
    // double. Unlike scanf, a value out of the type's range, or a minus sign for an unsigned
    // conversion, reads nothing; any other format reads nothing.
    int ConvertToNum(int* out, const char* format) const;
    int ConvertToNum(long* out, const char* format) const;
    int ConvertToNum(long long* out, const char* format) const;
    int ConvertToNum(unsigned int* out, const char* format) const;
    int ConvertToNum(unsigned long* out, const char* format) const;
    int ConvertToNum(unsigned long long* out, const char* format) const;
    int ConvertToNum(float* out, const char* format) const;
    int ConvertToNum(double* out, const char* format) const;

    // Three-way byte order (-1, 0, 1).
    int _SortCUS(const QexString& other) const;
    // 32-bit FNV-1a over the bytes (QexTextHash).
    std::uint32_t ComputeHashKey() const;

    QexString& operator+=(std::string_view more) {
        _bytes += more;
        return *this;
    }
    friend QexString operator+(const QexString& a, std::string_view b) {
        return QexString(a._bytes + std::string(b));
    }
    friend bool operator==(const QexString& a, const QexString& b) { return a._bytes == b._bytes; }
    friend bool operator==(const QexString& a, std::string_view b) { return a._bytes == b; }
    friend bool operator==(const QexString& a, const std::string& b) { return a._bytes == b; }
    friend bool operator==(const QexString& a, const char* b) { return a._bytes == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const QexString& a, const QexString& b) {
        return a._bytes <=> b._bytes;
    }

private:
    friend class QexUnicodeString;
    static QexString FormatV(const char* format, std::va_list args);

    std::string _bytes;
};

template <> struct std::hash<QexString> {
    std::size_t operator()(const QexString& s) const noexcept { return s.ComputeHashKey(); }
};
