#pragma once
// One parsed answer row: the label of the definition it matched (its tag), its values (entry flags:
// bit 0 has a value, bit 1 multi-valued) and its row number, negative for a row the server reported as
// an error.
//
// A row the parsers make keeps its values compact in its answer's row store, keyed by the columns of
// its definition's layout; the key-value block of any-values is made the first time it is asked for
// (then kept) or copied out without being kept. A row made by hand holds a block from the start.
#include <atomic>
#include <cstdint>

#include <qex/QexA5RowStore.h>
#include <qex/QexA5RowValue.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloKeyValueBlock.h>
#include <qex/QexUloSharable.h>

namespace QexA5 {

class CsvRow : public QexUloSharable {
public:
    static constexpr unsigned int kHasValue = 1u << 0;
    static constexpr unsigned int kMultiValued = 1u << 1;

    CsvRow(const QexUloKeyString& iTag, std::int64_t iRowNumber);
    // A row of the store: count values (the store's) keyed by the layout's columns, in answer order.
    // The row takes over one hold on the store that its maker took for it.
    CsvRow(QexA5RowStore& iStore, const QexA5RowStore::Layout& iLayout, std::int64_t iRowNumber,
           const QexA5RowValue* iValues, int iCount);
    ~CsvRow() override;
    CsvRow(const CsvRow&) = delete;
    CsvRow& operator=(const CsvRow&) = delete;

    const QexUloKeyString& GetTag() const { return _layout ? _layout->label : _tag; }
    std::int64_t GetRowNumber() const { return _rowNumber; }
    // The values as a block, made on the first call (readers on several threads may call it at once).
    const QexUloKeyValueBlock& GetValues() const { return _block(); }
    QexUloKeyValueBlock& GetValues() { return _block(); }
    // The values into out (its content replaced), without keeping a block in the row.
    void CopyValues(QexUloKeyValueBlock& oValues) const;

private:
    QexUloKeyValueBlock& _block() const;
    void _fill(QexUloKeyValueBlock& oValues) const;

    QexUloKeyString _tag; // of a row made by hand; a store's row has its layout's label
    std::int64_t _rowNumber;
    QexA5RowStore* _store = nullptr; // one hold
    const QexA5RowStore::Layout* _layout = nullptr;
    const QexA5RowValue* _values = nullptr;
    int _count = 0;
    mutable std::atomic<QexUloKeyValueBlock*> _made{nullptr};
};

} // namespace QexA5
