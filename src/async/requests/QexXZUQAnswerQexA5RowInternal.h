#pragma once
// The answer over the rows an internal callback gathered, in answer order, with a forward cursor. Not
// to be read from two threads at once.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <havrel/QexIXZUQAnswer.h>
#include <qex/QexUloList.h>

class HAVREL_API QexXZUQAnswerQexA5RowInternal : public QexIXZUQAnswer {
public:
    explicit QexXZUQAnswerQexA5RowInternal(const QexUloList<QexA5::CsvRow>& iRows);
    QexXZUQAnswerQexA5RowInternal(const QexXZUQAnswerQexA5RowInternal& other);
    QexXZUQAnswerQexA5RowInternal(QexXZUQAnswerQexA5RowInternal&& other) noexcept;
    ~QexXZUQAnswerQexA5RowInternal() override;

    HRESULT GetNextRow(QexA5::CsvRow*& oRow) override;
    HRESULT GetNextRow(QexUnicodeString& oTag, QexUloKeyValueBlock& oValues,
                       std::int32_t& oRowNumber) override;
    HRESULT GetNextRow(QexUnicodeString& oTag, QexUloKeyValueBlock& oValues) override;

private:
    QexUloList<QexA5::CsvRow> _rows;
    std::int32_t _cursor = 1;
};
