#pragma once
// The process-wide registry of flat-table columns per table, and of the column that carries the
// concurrent-engineering stamp per table and view. It only grows: columns are added while the table
// schemas are first built and never change. One mutex guards every access, since two schemas first
// used at once from two threads would otherwise write the maps together.
#include <cstdint>
#include <mutex>

#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMAttrDesc.h>
#include <havrel/TableViewsCRUD.h>
#include <qex/QexHResult.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloOMap.h>

class HAVREL_API QexPLMAttrDescManager {
public:
    static QexPLMAttrDescManager& s();

    // Registers a new column and returns its descriptor; the null descriptor, after a failed check,
    // when the table has that column already, when "rowuuid" or a concurrent-engineering column would
    // accept empty values, or when the table's view has a concurrent-engineering column already.
    QexPLMAttrDesc Create(const QexUloKeyString& table, const QexUloKeyString& column, AttrTypes type,
                          unsigned char multivalued, unsigned char acceptEmpty,
                          unsigned char hasDefaultDefault, unsigned char usedForConcurrentEngineering,
                          TableViewsCRUD::eProp view);
    // The registered column, or the null descriptor after a failed check.
    const QexPLMAttrDesc& Locate(const QexUloKeyString& table, const QexUloKeyString& column) const;
    // The concurrent-engineering column of the table's view, or the null descriptor (no report).
    const QexPLMAttrDesc& LocateAttrNameUsedForConcurrentEngineering(const QexUloKeyString& table,
                                                                     TableViewsCRUD::eProp view) const;
    // Appends the descriptor of each name in order; E_UNEXPECTED at the first unknown name (the earlier
    // ones stay appended).
    HRESULT Convert(const QexUloKeyString& table, const QexUloArray<QexUloKeyString>& columns,
                    QexUloArray<QexPLMAttrDesc>& out) const;

private:
    QexPLMAttrDescManager() = default;

    using Columns = QexUloOMap<QexUloKeyString, QexPLMAttrDesc>;
    mutable std::mutex _mutex;
    QexUloOMap<QexUloKeyString, Columns> _columns;
    QexUloOMap<QexUloKeyString, QexUloOMap<std::int32_t, QexPLMAttrDesc>> _ceColumns;
};
