#pragma once
// The shared body of a row to write: what one create, update or delete of a flat-table row holds.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <havrel/QexPLMFTFilterOnAttrNodeDesc.h>
#include <havrel/TableViewsCRUD.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloKeyValueBlock.h>
#include <qex/QexUloSharable.h>

class HAVREL_API QexPLMFlatTableRowToWriteInt : public QexUloSharable {
public:
    QexPLMFlatTableRowToWriteInt();
    ~QexPLMFlatTableRowToWriteInt() override;

    QexUloKeyString _table;
    std::int32_t _operation = 0;
    TableViewsCRUD::eProp _view = TableViewsCRUD::eNone;
    QexUloKeyValueBlock _values;
    QexUloArray<QexUloKeyString> _selectConditions;
    QexPLMFTFilterOnAttrNodeDesc _filter;
    unsigned char _notInitialised = 1;
};
