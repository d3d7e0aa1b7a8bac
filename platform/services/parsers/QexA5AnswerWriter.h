#pragma once
// Writes answers in the row grammars of docs/answer-format.md, TCL or JSON: the one writer of the
// grammar, used by the loopback server and by tests. Values are any-values written as the parsers read
// them: integers and doubles in C decimal, booleans TRUE/FALSE, strings as they are, binaries in
// hexadecimal, UUIDs as 32 hexadecimal digits, dates as YYYY/MM/DD@HH:MM:SS (UTC), enumeration values as
// their integer, lists as multi-valued values.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>

class QexA5AnswerWriter {
public:
    enum class Format { Tcl = 0, Json = 1 };
    using Values = std::vector<std::pair<std::string, QexUloAny>>;

    explicit QexA5AnswerWriter(Format iFormat);

    // One row: label, row number (negative for an error row), values in order. E_INVALIDARG for a value
    // the grammar cannot carry (a map, a nested list, an interface pointer) or after Finish.
    HRESULT AddRow(std::string_view iLabel, std::int64_t iRowNumber, const Values& iValues);
    // The server's elapse (footer) and the global error; each written once, by Finish in JSON and at
    // once in TCL.
    void SetFooterElapse(std::int64_t iMs);
    void SetGlobalError(std::string_view iText);
    // Appends bytes as they are (TCL: a line of its own text must end in LF), to write faulty answers.
    void AppendRaw(std::string_view iBytes);

    // Bytes written so far (the closing of a JSON document not counted).
    std::size_t GetSize() const { return _out.size(); }

    // The whole answer; the writer takes no more rows afterwards.
    std::string Finish();

private:
    void _tclWord(std::string_view iText);
    void _jsonString(std::string_view iText);
    HRESULT _tclValue(const QexUloAny& iValue);
    HRESULT _jsonValue(const QexUloAny& iValue);

    Format _format;
    std::string _out;
    std::int64_t _elapse = 0;
    std::string _globalError;
    bool _hasElapse = false;
    bool _hasGlobalError = false;
    bool _firstRow = true;
    bool _finished = false;
};
