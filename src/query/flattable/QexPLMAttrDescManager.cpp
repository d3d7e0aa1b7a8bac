/*
 * Keeps flat-table columns by table and name, and the concurrent-engineering column by table and
 * view. Create fills both maps under the mutex; the lookups read them under the same mutex and
 * hand out references to descriptors. Convert goes through Locate and so takes the lock once per
 * name.
 */
#include <havrel/QexPLMAttrDescManager.h>

#include <havrel/QexPLMDicCstDef.h>
#include <qex/QexCheck.h>

QexPLMAttrDescManager& QexPLMAttrDescManager::s() {
    static QexPLMAttrDescManager registry;
    return registry;
}

QexPLMAttrDesc QexPLMAttrDescManager::Create(const QexUloKeyString& table, const QexUloKeyString& column,
                                             AttrTypes type, unsigned char multivalued,
                                             unsigned char acceptEmpty, unsigned char hasDefaultDefault,
                                             unsigned char usedForConcurrentEngineering,
                                             TableViewsCRUD::eProp view) {
    const std::lock_guard lock(_mutex);
    // The table's entry is made with its first column. A refusal further down leaves the entry in
    // place, but Locate still finds no such column in it.
    Columns& columns = _columns.FindOrInsert(table);
    if (!QEX_CHECK(!columns.Contains(column)))
        return QexPLMAttrDesc_Null;
    // Until one of the maps takes the descriptor, no other code can reach its body, so the flag
    // can still be changed here.
    QexPLMAttrDesc descriptor(column, type, multivalued, acceptEmpty, hasDefaultDefault,
                              usedForConcurrentEngineering);
    if (column == QexPLMDicCstDef::s().ksrowuuid) {
        if (!QEX_CHECK(!acceptEmpty))
            return QexPLMAttrDesc_Null;
        // Overrides the 1 that a single-valued column gets from the body's constructor.
        descriptor.SetFlattened(0);
    }
    if (usedForConcurrentEngineering) {
        if (!QEX_CHECK(!acceptEmpty))
            return QexPLMAttrDesc_Null;
        auto& views = _ceColumns.FindOrInsert(table);
        // Insert fails when the view has its column already. Doing this before the insertion into
        // columns keeps a refused column out of both maps.
        if (!QEX_CHECK(SUCCEEDED(views.Insert(view, descriptor))))
            return QexPLMAttrDesc_Null;
    }
    columns.Insert(column, descriptor);
    return descriptor;
}

const QexPLMAttrDesc& QexPLMAttrDescManager::Locate(const QexUloKeyString& table,
                                                    const QexUloKeyString& column) const {
    const std::lock_guard lock(_mutex);
    const Columns* columns = _columns.Find(table);
    const QexPLMAttrDesc* found = columns ? columns->Find(column) : nullptr;
    return QEX_CHECK(found) ? *found : QexPLMAttrDesc_Null;
}

const QexPLMAttrDesc&
QexPLMAttrDescManager::LocateAttrNameUsedForConcurrentEngineering(const QexUloKeyString& table,
                                                                  TableViewsCRUD::eProp view) const {
    const std::lock_guard lock(_mutex);
    const auto* views = _ceColumns.Find(table);
    const QexPLMAttrDesc* found = views ? views->Find(view) : nullptr;
    // No check here: a table or view without such a column is an ordinary answer, to be tested
    // with IsNull.
    return found ? *found : QexPLMAttrDesc_Null;
}

HRESULT QexPLMAttrDescManager::Convert(const QexUloKeyString& table,
                                       const QexUloArray<QexUloKeyString>& columns,
                                       QexUloArray<QexPLMAttrDesc>& out) const {
    // No lock is held around the loop, because Locate locks the mutex itself and one thread cannot
    // take a std::mutex twice.
    for (const QexUloKeyString& column : columns) {
        const QexPLMAttrDesc& descriptor = Locate(table, column);
        if (descriptor.IsNull())
            return E_UNEXPECTED;
        out.Append(descriptor);
    }
    return S_OK;
}
