#pragma once
// The platform's Unicode string, UTF-8 inside. Positions and counts given to and returned by the
// operations below are byte offsets into the UTF-8 form, unless an operation says "characters".
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <qex/QexString.h>

class QexUnicodeString {
public:
    QexUnicodeString() = default;
    QexUnicodeString(const char* utf8) : _text(utf8 ? utf8 : "") {}
    // From bytes and a count (a null pointer gives the empty string).
    QexUnicodeString(const char* utf8, int byteCount)
        : _text(utf8 && byteCount > 0 ? std::string(utf8, static_cast<std::size_t>(byteCount)) : std::string()) {}
    QexUnicodeString(std::string_view utf8) : _text(utf8) {}
    QexUnicodeString(std::string utf8) : _text(std::move(utf8)) {}
    QexUnicodeString(const QexString& bytes) : _text(bytes.str()) {}

    // The UTF-8 form.
    const char* ConvertToChar() const { return _text.c_str(); }
    const char* c_str() const { return _text.c_str(); }
    int GetLengthInByte() const { return static_cast<int>(_text.size()); }
    // Number of Unicode characters (code points).
    int GetLengthInChar() const;
    bool IsEmpty() const { return _text.empty(); }
    const std::string& str() const { return _text; }
    operator std::string_view() const { return _text; }
    QexString ToQexString() const { return QexString(_text); }

    // Match test: 1 when equal (exact, case-sensitive), 0 otherwise.
    int Compare(const QexUnicodeString& other) const { return _text == other._text ? 1 : 0; }
    // Three-way order by code point (-1, 0, 1).
    int SortCompare(const QexUnicodeString& other) const;
    std::uint32_t ComputeHashKey() const;

    QexUnicodeString& operator+=(std::string_view more) {
        _text += more;
        return *this;
    }
    friend QexUnicodeString operator+(const QexUnicodeString& a, std::string_view b) {
        return QexUnicodeString(a._text + std::string(b));
    }
    friend bool operator==(const QexUnicodeString& a, const QexUnicodeString& b) { return a._text == b._text; }
    friend bool operator==(const QexUnicodeString& a, std::string_view b) { return a._text == b; }
    friend bool operator==(const QexUnicodeString& a, const char* b) { return a._text == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const QexUnicodeString& a, const QexUnicodeString& b) {
        return a._text <=> b._text;
    }

private:
    std::string _text;
};

template <> struct std::hash<QexUnicodeString> {
    std::size_t operator()(const QexUnicodeString& s) const noexcept { return s.ComputeHashKey(); }
};
