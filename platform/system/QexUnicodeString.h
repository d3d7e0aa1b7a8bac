#pragma once
// The platform's Unicode string, UTF-8 inside. Positions and counts given to and returned by the
// operations below are byte offsets into the UTF-8 form, unless an operation says "characters".
// The operations on the bytes are those of QexString (same rules); this class adds what needs the
// UTF-8 reading: the length in characters and the checked narrow form.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <qex/QexHResult.h>
#include <qex/QexString.h>

class QexUnicodeString {
public:
    QexUnicodeString() = default;
    QexUnicodeString(const char* utf8) : _bytes(utf8) {}
    // From bytes and a count (a null pointer or a count below 1 gives the empty string). The bytes
    // are kept as given, so ConvertToChar and GetLengthInByte give them back unchanged.
    QexUnicodeString(const char* utf8, int byteCount)
        : _bytes(utf8 && byteCount > 0 ? QexString(utf8, static_cast<std::size_t>(byteCount)) : QexString()) {
    }
    QexUnicodeString(std::string_view utf8) : _bytes(utf8) {}
    QexUnicodeString(std::string utf8) : _bytes(std::move(utf8)) {}
    QexUnicodeString(const QexString& bytes) : _bytes(bytes) {}
    QexUnicodeString(QexString&& bytes) : _bytes(std::move(bytes)) {}

    // The UTF-8 form.
    const char* ConvertToChar() const { return _bytes.c_str(); }
    const char* c_str() const { return _bytes.c_str(); }
    int GetLengthInByte() const { return _bytes.GetLengthInByte(); }
    // Number of Unicode characters (code points).
    int GetLengthInChar() const;
    bool IsEmpty() const { return _bytes.IsEmpty(); }
    const std::string& str() const { return _bytes.str(); }
    operator std::string_view() const { return _bytes; }
    // The bytes as a byte string, unchecked.
    QexString ToQexString() const { return _bytes; }
    // The narrow form: S_OK and out set when the text is well-formed UTF-8; E_FAIL and out unchanged
    // otherwise (a truncated or overlong sequence, an encoded surrogate, a value past U+10FFFF).
    HRESULT ConvertToNarrow(QexString& out) const;

    // The byte at index, or 0 outside the string.
    char operator[](int index) const { return _bytes[index]; }

    int Search(std::string_view what, int from = 0) const { return _bytes.Search(what, from); }
    int Search(char what, int from = 0) const { return _bytes.Search(what, from); }
    QexUnicodeString SubString(int from, int count = -1) const { return _bytes.SubString(from, count); }
    bool StartsWith(std::string_view prefix) const { return _bytes.StartsWith(prefix); }
    int ReplaceAll(std::string_view what, std::string_view with) { return _bytes.ReplaceAll(what, with); }
    QexUnicodeString& ToUpper() {
        _bytes.ToUpper();
        return *this;
    }
    QexUnicodeString& ToLower() {
        _bytes.ToLower();
        return *this;
    }
    QexUnicodeString& Strip() {
        _bytes.Strip();
        return *this;
    }

    [[gnu::format(printf, 1, 2)]] static QexUnicodeString Format(const char* format, ...);
    template <class T> int ConvertToNum(T* out, const char* format) const {
        return _bytes.ConvertToNum(out, format);
    }

    // Match test: 1 when equal (exact, case-sensitive), 0 otherwise.
    int Compare(std::string_view other) const { return str() == other ? 1 : 0; }
    // Three-way order by code point (-1, 0, 1); UTF-8 byte order is code point order.
    int SortCompare(std::string_view other) const {
        const int c = str().compare(other);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // 32-bit FNV-1a over the UTF-8 bytes (QexTextHash).
    std::uint32_t ComputeHashKey() const { return _bytes.ComputeHashKey(); }

    QexUnicodeString& operator+=(std::string_view more) {
        _bytes += more;
        return *this;
    }
    friend QexUnicodeString operator+(const QexUnicodeString& a, std::string_view b) { return a._bytes + b; }
    friend bool operator==(const QexUnicodeString& a, const QexUnicodeString& b) {
        return a._bytes == b._bytes;
    }
    friend bool operator==(const QexUnicodeString& a, std::string_view b) { return a._bytes == b; }
    friend bool operator==(const QexUnicodeString& a, const std::string& b) { return a._bytes == b; }
    friend bool operator==(const QexUnicodeString& a, const char* b) { return a._bytes == b; }
    friend std::strong_ordering operator<=>(const QexUnicodeString& a, const QexUnicodeString& b) {
        return a._bytes <=> b._bytes;
    }

private:
    QexString _bytes;
};

template <> struct std::hash<QexUnicodeString> {
    std::size_t operator()(const QexUnicodeString& s) const noexcept { return s.ComputeHashKey(); }
};
