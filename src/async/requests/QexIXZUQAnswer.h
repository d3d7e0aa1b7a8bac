#pragma once
// The rows of an answer, handed out one at a time: S_OK while there is a row, S_FALSE after.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <qex/QexA5CsvRow.h>
#include <qex/QexHResult.h>
#include <qex/QexUloKeyValueBlock.h>
#include <qex/QexUloSharable.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexIXZUQAnswer : public QexUloSharable {
public:
    ~QexIXZUQAnswer() override;

protected:
    // The parser's row itself, with one reference for the caller.
    virtual HRESULT GetNextRow(QexA5::CsvRow*& oRow);

public:
    // A negative row number marks a row the server reported as an error.
    virtual HRESULT GetNextRow(QexUnicodeString& oTag, QexUloKeyValueBlock& oValues,
                               std::int32_t& oRowNumber) = 0;
    virtual HRESULT GetNextRow(QexUnicodeString& oTag, QexUloKeyValueBlock& oValues) = 0;
};
