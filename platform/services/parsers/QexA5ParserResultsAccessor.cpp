/*
 * Walks the parser's kept rows with a position counted from 1, adding a reference to each row
 * handed out.
 */
#include <qex/QexA5ParserResultsAccessor.h>

QexA5ParserResultsAccessor::QexA5ParserResultsAccessor(QexA5Parser* parser) : _parser(parser) {}

HRESULT QexA5ParserResultsAccessor::GetNextRow(QexA5::CsvRow*& row) {
    if (row)
        return E_INVALIDARG;
    if (!_parser || _next > _parser->GetRowCount())
        return S_FALSE;
    row = _parser->GetRows()[_next++];
    row->AddRef();
    return S_OK;
}
