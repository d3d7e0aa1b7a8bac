#pragma once
// A text stream writing to memory: indentation, lines, texts and numbers, an XML-escape mode and any-
// values as JSON. Numbers are written in the C locale whatever the process locale.
//
// Writing is possible between StartMemoryOutput and Close; what is written outside that span is
// dropped, and GetResult then answers E_UNEXPECTED so that the loss is never taken for success.
// A stream is used by one thread at a time.
//
// Bodies are written in many small pieces, so the plain append is inline and the memory output keeps
// its buffer from one output to the next.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>
#include <qex/QexUnicodeString.h>

class QexUloTextStream {
public:
    QexUloTextStream() = default;
    QexUloTextStream(const QexUloTextStream&) = delete;
    QexUloTextStream& operator=(const QexUloTextStream&) = delete;
    ~QexUloTextStream();
    // Starts an empty memory output (what an earlier output held is dropped).
    void StartMemoryOutput();
    void Close();
    // The whole output as UTF-8.
    HRESULT GetResult(QexUnicodeString& out) const;

    // Begin-line writes the indentation as that many spaces once indenting with spaces is set; until
    // then it writes nothing. Lowering never goes below 0.
    void SetIndentWithSpaces(bool on) { _indentWithSpaces = on; }
    void RaiseIndentation(int n);
    void LowerIndentation(int n);
    int GetIndentation() const { return _indentation; }
    QexUloTextStream& BeginLine() {
        if (_indentWithSpaces && _indentation > 0)
            _writeSpaces(static_cast<std::size_t>(_indentation));
        return *this;
    }

    // While on, "&", '"', "<" and ">" are written as "&amp;", "&quot;", "&lt;" and "&gt;"; the
    // apostrophe is written unchanged.
    void SetXmlEscape(bool on) { _xmlEscape = on; }
    bool IsXmlEscape() const { return _xmlEscape; }

    QexUloTextStream& Write(std::string_view text) {
        if (!_open) [[unlikely]]
            _lost = _lost || !text.empty();
        else if (!_xmlEscape)
            _append(text.data(), text.size());
        else
            _writeEscaped(text);
        return *this;
    }
    QexUloTextStream& WriteInteger(std::int64_t value);
    QexUloTextStream& WriteUnsigned(std::uint64_t value);
    // "%.17g".
    QexUloTextStream& WriteDouble(double value);
    // The value as JSON: map -> object (items in order), list -> array, string, integer, double
    // ("%.17g"), boolean, time -> integer seconds, UUID -> 32 upper-case hexadecimal digits in a
    // string, binary -> upper-case hexadecimal string, unset or empty typed value -> null. A value
    // JSON cannot hold (interface pointer, enumeration value, invalid kind, NaN or infinity) gives
    // E_NOTIMPL or E_FAIL, and nothing is written.
    HRESULT WriteJson(const QexUloAny& value);

private:
    void _append(const char* bytes, std::size_t n) {
        if (n > _capacity - _size) [[unlikely]]
            _grow(n);
        char* to = _buffer.get() + _size;
        // Most pieces are a few bytes: two overlapping moves copy them without a call.
        if (n >= 8 && n <= 16) {
            _move<8>(to, bytes);
            _move<8>(to + n - 8, bytes + n - 8);
        } else if (n >= 4 && n < 8) {
            _move<4>(to, bytes);
            _move<4>(to + n - 4, bytes + n - 4);
        } else if (n > 16) {
            std::memcpy(to, bytes, n);
        } else {
            for (std::size_t i = 0; i < n; ++i)
                to[i] = bytes[i];
        }
        _size += n;
    }
    template <std::size_t N> static void _move(char* to, const char* from) {
        char piece[N];
        std::memcpy(piece, from, N);
        std::memcpy(to, piece, N);
    }
    // Room for n more bytes.
    void _grow(std::size_t n);
    void _writeSpaces(std::size_t n) {
        static constexpr char kSpaces[] = "                                ";
        if (!_open) [[unlikely]] {
            _lost = true;
            return;
        }
        for (; n > sizeof kSpaces - 1; n -= sizeof kSpaces - 1)
            _append(kSpaces, sizeof kSpaces - 1);
        _append(kSpaces, n);
    }
    void _writeEscaped(std::string_view text);

    std::unique_ptr<char[]> _buffer;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
    int _indentation = 0;
    bool _open = false;
    bool _lost = false;
    bool _indentWithSpaces = false;
    bool _xmlEscape = false;
};
