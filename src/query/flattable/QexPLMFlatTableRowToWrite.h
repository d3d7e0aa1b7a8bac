#pragma once
// One create, update or delete of a flat-table row, validated once against the column registry and
// the concurrent-engineering rules by Init, and unchanged afterwards. A handle on a shared body that
// every row has. A failed Init leaves the row not initialised (it may hold the table name already).
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <havrel/QexPLMFTFilterOnAttrNodeDesc.h>
#include <havrel/TableViewsCRUD.h>
#include <qex/QexHResult.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloKeyValueBlock.h>

class QexPLMFlatTableRowToWriteInt;

class HAVREL_API QexPLMFlatTableRowToWrite {
public:
    enum eOperation : std::int32_t { eCreate = 0, eUpdate = 1, eDelete = 2 };

    QexPLMFlatTableRowToWrite();
    QexPLMFlatTableRowToWrite(const QexPLMFlatTableRowToWrite& other);
    QexPLMFlatTableRowToWrite& operator=(const QexPLMFlatTableRowToWrite& other);
    ~QexPLMFlatTableRowToWrite();

    // An update states in its filter the stamp it expects and writes a different one; a delete states
    // it only; a create has no filter. Every row writes its "rowuuid". An unknown operation gives
    // E_INVALIDARG, an unknown view E_FAIL, any other refusal E_UNEXPECTED (or the failed lookup's code).
    HRESULT Init(const QexUloKeyString& table, eOperation operation, TableViewsCRUD::eProp view,
                 const QexUloKeyValueBlock& valuesToWrite, const QexPLMFTFilterOnAttrNodeDesc& filter,
                 const QexUloArray<QexUloKeyString>& selectConditions);

    const QexUloKeyString& GetTableName() const;
    eOperation GetOperationValue() const;
    TableViewsCRUD::eProp GetTableViewValue() const;
    const QexUloKeyValueBlock& GetAttrsToWrite() const;
    const QexPLMFTFilterOnAttrNodeDesc& GetAttrFilterDesc() const;
    const QexUloArray<QexUloKeyString>& GetListOfSelectCond() const;

private:
    QexPLMFlatTableRowToWriteInt* _body;
};
