#pragma once
// Parser of TCL row answers (docs/answer-format.md): one row per line, read as the chunks arrive; a line
// cut between two chunks waits for the rest.
#include <memory>
#include <string>

#include <qex/QexA5Parser.h>

struct QexA5TclParserState;

class QexA5TclParser : public QexA5Parser {
public:
    QexA5TclParser();
    ~QexA5TclParser() override;

protected:
    HRESULT _scan(std::string_view iBytes, bool iFinal) override;

private:
    // One line; iCheckedUtf8 when its bytes are known to be UTF-8.
    HRESULT _line(std::string_view iLine, bool iCheckedUtf8);

    std::unique_ptr<QexA5TclParserState> _state; // matching and scratch space of the lines
    std::string _pending;                        // the start of a line cut by a chunk boundary
    std::int64_t _lineNumber = 0;
    std::int64_t _rowNumber = 0;
};
