/*
 * Turns a row's compact stored values into a key-value block, either kept in the row on first use
 * or written to a caller's block. Both paths share _fill, which takes each key from the layout by
 * the value's column number.
 */
#include <qex/QexA5CsvRow.h>

namespace QexA5 {

CsvRow::CsvRow(const QexUloKeyString& tag, std::int64_t rowNumber) : _tag(tag), _rowNumber(rowNumber) {}

CsvRow::CsvRow(QexA5RowStore& store, const QexA5RowStore::Layout& layout, std::int64_t rowNumber,
               const QexA5RowValue* values, int count)
    : _rowNumber(rowNumber), _store(&store), _layout(&layout), _values(values), _count(count) {}

CsvRow::~CsvRow() {
    delete _made.load(std::memory_order_acquire);
    // Gives back the hold the row took over from its maker; a row made by hand has no store.
    if (_store)
        _store->Drop(1);
}

void CsvRow::_fill(QexUloKeyValueBlock& out) const {
    out.Reserve(_count);
    for (int i = 0; i < _count; ++i) {
        const QexA5RowValue& v = _values[i];
        QexUloAny value;
        v.ToAny(value);
        out.AddNewValue(_layout->keys[v.column], std::move(value), v.flags);
    }
}

QexUloKeyValueBlock& CsvRow::_block() const {
    QexUloKeyValueBlock* made = _made.load(std::memory_order_acquire);
    if (made)
        return *made;
    auto* block = new QexUloKeyValueBlock();
    // A row made by hand has no layout and starts with an empty block, to be filled through
    // GetValues.
    if (_layout)
        _fill(*block);
    // Two readers may make it at once: the first one in is kept.
    if (_made.compare_exchange_strong(made, block, std::memory_order_acq_rel, std::memory_order_acquire))
        return *block;
    delete block;
    // The failed exchange has loaded the winner's block into made.
    return *made;
}

void CsvRow::CopyValues(QexUloKeyValueBlock& out) const {
    if (QexUloKeyValueBlock* made = _made.load(std::memory_order_acquire)) {
        // The kept block comes first because callers may have changed it through the non-const
        // GetValues.
        out = *made;
        return;
    }
    out = QexUloKeyValueBlock();
    if (_layout)
        _fill(out);
}

} // namespace QexA5
