#pragma once
// A text stream writing to memory: indentation, lines, texts and numbers, an XML-escape mode and any-
// values as JSON. Numbers are written in the C locale whatever the process locale.
//
// Writing is possible between StartMemoryOutput and Close; what is written outside that span is
// dropped, and GetResult then answers E_UNEXPECTED so that the loss is never taken for success.
// A stream is used by one thread at a time.
#include <cstdint>
#include <string>
#include <string_view>

#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>
#include <qex/QexUnicodeString.h>

class QexUloTextStream {
public:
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
    QexUloTextStream& BeginLine();

    // While on, "&", '"', "<" and ">" are written as "&amp;", "&quot;", "&lt;" and "&gt;"; the
    // apostrophe is written unchanged.
    void SetXmlEscape(bool on) { _xmlEscape = on; }
    bool IsXmlEscape() const { return _xmlEscape; }

    QexUloTextStream& Write(std::string_view text);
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
    std::string _out;
    int _indentation = 0;
    bool _open = false;
    bool _lost = false;
    bool _indentWithSpaces = false;
    bool _xmlEscape = false;
};
