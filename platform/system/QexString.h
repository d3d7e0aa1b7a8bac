#pragma once
// The platform's 8-bit byte string. Holds any bytes; converts freely with std::string_view.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QexString {
public:
    QexString() = default;
    QexString(const char* text) : _bytes(text ? text : "") {}
    QexString(const char* bytes, std::size_t count) : _bytes(bytes ? std::string(bytes, count) : std::string()) {}
    QexString(std::string_view text) : _bytes(text) {}
    QexString(std::string text) : _bytes(std::move(text)) {}

    const char* CastToCharPtr() const { return _bytes.c_str(); }
    const char* c_str() const { return _bytes.c_str(); }
    int GetLengthInChar() const { return static_cast<int>(_bytes.size()); }
    int GetLengthInByte() const { return static_cast<int>(_bytes.size()); }
    bool IsEmpty() const { return _bytes.empty(); }
    const std::string& str() const { return _bytes; }
    operator std::string_view() const { return _bytes; }

    // Three-way byte order.
    int _SortCUS(const QexString& other) const;
    std::uint32_t ComputeHashKey() const;

    QexString& operator+=(std::string_view more) {
        _bytes += more;
        return *this;
    }
    friend QexString operator+(const QexString& a, std::string_view b) { return QexString(a._bytes + std::string(b)); }
    friend bool operator==(const QexString& a, const QexString& b) { return a._bytes == b._bytes; }
    friend bool operator==(const QexString& a, std::string_view b) { return a._bytes == b; }
    friend bool operator==(const QexString& a, const char* b) { return a._bytes == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const QexString& a, const QexString& b) { return a._bytes <=> b._bytes; }

private:
    std::string _bytes;
};

template <> struct std::hash<QexString> {
    std::size_t operator()(const QexString& s) const noexcept { return s.ComputeHashKey(); }
};
