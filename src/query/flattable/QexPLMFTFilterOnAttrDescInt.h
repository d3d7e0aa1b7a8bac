#pragma once
// The shared body of a flat-table leaf filter: one column of one table compared with a value.
#include <havrel/CaseSensitivity.h>
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMAttrDesc.h>
#include <havrel/RelationalOperator.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloSharable.h>

class HAVREL_API QexPLMFTFilterOnAttrDescInt : public QexUloSharable {
public:
    QexPLMFTFilterOnAttrDescInt(const QexUloKeyString& table, const QexPLMAttrDesc& column,
                                RelationalOperator::Op op, CaseSensitivity::eProp caseSensitivity);

    QexUloKeyString _table;
    QexPLMAttrDesc _column;
    RelationalOperator::Op _op;
    CaseSensitivity::eProp _caseSensitivity;
    QexUloAny _value; // unset until a value is set
};
