#pragma once
// A read of flat-table rows: the table, the columns to return, the table view and a copy of the
// caller's attribute filter, from which the where clause is written. Its label is the table name, so
// that two reads of one table run with one callback share their tag.
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMFTFilterOnAttrNodeDesc.h>
#include <havrel/QexXZUQRequestBase.h>
#include <havrel/TableViewsCRUD.h>
#include <qex/QexHResult.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexXZUQRequestFlatTable : public QexXZUQRequestBase {
public:
    // A filter that cannot be copied is reported and leaves the request without filter.
    QexXZUQRequestFlatTable(const QexUloKeyString& iTable, const QexUloArray<QexUloKeyString>& iColumns,
                            TableViewsCRUD::eProp iView, const QexPLMFTFilterOnAttrNodeDesc& iFilter);
    ~QexXZUQRequestFlatTable() override;

    const QexUloKeyString& GetTableName() const { return _table; }
    const QexUloArray<QexUloKeyString>& GetListAttrName() const { return _columns; }
    TableViewsCRUD::eProp GetTableView() const { return _view; }

    // Empty, without asking the where-clause writer, for the null filter.
    HRESULT GetWhereClause(QexUnicodeString& oClause) const;

private:
    QexUloKeyString _table;
    TableViewsCRUD::eProp _view;
    QexPLMFTFilterOnAttrNodeDesc _filter;
    QexUloArray<QexUloKeyString> _columns;
};
