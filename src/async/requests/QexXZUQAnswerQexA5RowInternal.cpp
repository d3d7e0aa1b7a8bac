/*
 * Walks the gathered rows with one cursor, counted from 1 and shared by the GetNextRow overloads,
 * so mixing them still moves forward row by row. One overload hands out the row object, another
 * copies its tag, values and number, and the shortest calls that one. The cursor advances only
 * after a row is delivered and nothing here sets it back.
 */
#include "QexXZUQAnswerQexA5RowInternal.h"

#include <cstdio>
#include <utility>

#include <qex/QexEktXmlTraces.h>
#include <qex/QexUloArray.h>

#include <havrel/QexPLMUloHelpers.h>

namespace {

// The error row's values as one map, for the trace.
QexUnicodeString DumpValues(const QexUloKeyValueBlock& iValues) {
    QexUloAny map;
    for (int i = 1; i <= iValues.GetCount(); ++i) {
        QexUloKeyString key;
        QexUloAny value;
        unsigned int flags = 0;
        // An entry that cannot be fetched is left out of the dump. The map is then wrapped in a
        // one-element list, the form the dump helper takes.
        if (SUCCEEDED(iValues.GetEntry(i, key, value, flags)))
            map.SetMapItem(key, value);
    }
    QexUloArray<QexUloAny> list;
    list.Append(std::move(map));
    QexUnicodeString text;
    QexPLMUloHelpers::DumpListContainingMap(list, text);
    return text;
}

} // namespace

QexIXZUQAnswer::~QexIXZUQAnswer() = default;

// An answer class that does not override the raw form gives E_NOTIMPL and leaves the pointer
// untouched.
HRESULT QexIXZUQAnswer::GetNextRow(QexA5::CsvRow*&) {
    return E_NOTIMPL;
}

QexXZUQAnswerQexA5RowInternal::QexXZUQAnswerQexA5RowInternal(const QexUloList<QexA5::CsvRow>& iRows)
    : _rows(iRows) {}

// The copy takes the cursor too: if other stands at row 3, both hand out row 3 next and then
// advance separately.
QexXZUQAnswerQexA5RowInternal::QexXZUQAnswerQexA5RowInternal(const QexXZUQAnswerQexA5RowInternal& other)
    : QexIXZUQAnswer(other), _rows(other._rows), _cursor(other._cursor) {}

QexXZUQAnswerQexA5RowInternal::QexXZUQAnswerQexA5RowInternal(QexXZUQAnswerQexA5RowInternal&& other) noexcept
    : QexIXZUQAnswer(other), _rows(other._rows), _cursor(other._cursor) {}

QexXZUQAnswerQexA5RowInternal::~QexXZUQAnswerQexA5RowInternal() = default;

HRESULT QexXZUQAnswerQexA5RowInternal::GetNextRow(QexA5::CsvRow*& oRow) {
    QexA5::CsvRow* row = _rows[_cursor];
    // oRow is left as it was at the end. Callers must compare with S_OK, since S_FALSE also passes
    // SUCCEEDED.
    if (!row)
        return S_FALSE;
    row->AddRef();
    oRow = row;
    ++_cursor;
    return S_OK;
}

HRESULT QexXZUQAnswerQexA5RowInternal::GetNextRow(QexUnicodeString& oTag, QexUloKeyValueBlock& oValues,
                                                  std::int32_t& oRowNumber) {
    // With 3 rows, cursor 4 ends the walk; it stays there, so later calls return S_FALSE too.
    if (_cursor > _rows.Size())
        return S_FALSE;
    QexA5::CsvRow* row = _rows[_cursor];
    if (!row)
        return S_FALSE;
    oTag = row->GetTag().GetText();
    // Copied out: the row keeps its values compact.
    row->CopyValues(oValues);
    oRowNumber = static_cast<std::int32_t>(row->GetRowNumber());
    // An error row is still delivered with S_OK; the trace is extra, and testing IsActive first
    // avoids building the dump for nothing.
    if (oRowNumber < 0 && QexEktXmlTraces::IsActive()) {
        char position[16];
        // This is the place in the answer, counted from 1, not the row's own negative number.
        std::snprintf(position, sizeof position, "%d", _cursor);
        const std::string text =
            std::string("QexXZUQAnswerQexA5RowInternal::GetNextRow() - error found on row number: ") +
            position + " - error content: " + DumpValues(oValues).str();
        QexEktXmlTraces::Write("ZUQ_Parsing", "Error", "ADP", text.c_str());
    }
    ++_cursor;
    return S_OK;
}

HRESULT QexXZUQAnswerQexA5RowInternal::GetNextRow(QexUnicodeString& oTag, QexUloKeyValueBlock& oValues) {
    // The number is dropped, so the caller cannot tell an error row from the others here.
    std::int32_t number = 0;
    return GetNextRow(oTag, oValues, number);
}
