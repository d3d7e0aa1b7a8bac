#pragma once
// One parsed answer row: the label of the definition it matched (its tag), its values (entry flags:
// bit 0 has a value, bit 1 multi-valued) and its row number, negative for a row the server reported as
// an error.
#include <cstdint>

#include <qex/QexUloKeyString.h>
#include <qex/QexUloKeyValueBlock.h>
#include <qex/QexUloSharable.h>

namespace QexA5 {

class CsvRow : public QexUloSharable {
public:
    static constexpr unsigned int kHasValue = 1u << 0;
    static constexpr unsigned int kMultiValued = 1u << 1;

    CsvRow(const QexUloKeyString& iTag, std::int64_t iRowNumber) : _tag(iTag), _rowNumber(iRowNumber) {}

    const QexUloKeyString& GetTag() const { return _tag; }
    std::int64_t GetRowNumber() const { return _rowNumber; }
    const QexUloKeyValueBlock& GetValues() const { return _values; }
    QexUloKeyValueBlock& GetValues() { return _values; }

private:
    QexUloKeyString _tag;
    std::int64_t _rowNumber;
    QexUloKeyValueBlock _values;
};

} // namespace QexA5
