#pragma once
// A cursor over the rows of a parsed answer, from the first row. The parser keeps the rows; the accessor
// holds one reference on the parser.
#include <qex/QexA5CsvRow.h>
#include <qex/QexA5Parser.h>
#include <qex/QexHResult.h>
#include <qex/QexUloSR.h>

class QexA5ParserResultsAccessor {
public:
    explicit QexA5ParserResultsAccessor(QexA5Parser* iParser);

    // The next row with one reference for the caller and S_OK; S_FALSE (and null) when none is left.
    // E_INVALIDARG when oRow is not null on entry.
    HRESULT GetNextRow(QexA5::CsvRow*& oRow);
    // Back to the first row.
    void Reset() { _next = 1; }

private:
    QexUloSR<QexA5Parser> _parser;
    int _next = 1;
};
