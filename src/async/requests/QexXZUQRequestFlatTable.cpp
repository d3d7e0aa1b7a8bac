/*
 * Builds a flat-table read on the base's selectors and writes its where clause on demand from the
 * copied filter.
 */
#include <havrel/QexXZUQRequestFlatTable.h>

#include <havrel/QexIPLMRWxZUQ.h>
#include <havrel/QexPLMRWxZUQTB.h>
#include <qex/QexCheck.h>

QexXZUQRequestFlatTable::QexXZUQRequestFlatTable(const QexUloKeyString& iTable,
                                                 const QexUloArray<QexUloKeyString>& iColumns,
                                                 TableViewsCRUD::eProp iView,
                                                 const QexPLMFTFilterOnAttrNodeDesc& iFilter)
    : QexXZUQRequestBase(FlatTable, iTable.GetText(), iColumns), _table(iTable), _view(iView),
      _columns(iColumns) {
    // Replaces whatever label the base constructor left, generated or empty.
    SetLabel(iTable.GetText());
    QEX_CHECK(SUCCEEDED(_filter.Clone(iFilter)));
}

QexXZUQRequestFlatTable::~QexXZUQRequestFlatTable() = default;

HRESULT QexXZUQRequestFlatTable::GetWhereClause(QexUnicodeString& oClause) const {
    // Emptied first, so that the null filter yields S_OK with an empty clause and no earlier text
    // of the caller's survives.
    oClause = QexUnicodeString();
    if (_filter == QexPLMFTFilterOnAttrNodeDesc_Null)
        return S_OK;
    const HRESULT hr = QexPLMRWxZUQTB::GetToolsFactory().BuildWhereClause(_filter, oClause);
    QEX_CHECK(SUCCEEDED(hr));
    return hr;
}
