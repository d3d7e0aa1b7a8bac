/*
 * Stores what a leaf compares and leaves its value unset.
 */
#include <havrel/QexPLMFTFilterOnAttrDescInt.h>

// Copying the column handle shares the registered body, which lets a leaf be matched to its column
// by identity.
QexPLMFTFilterOnAttrDescInt::QexPLMFTFilterOnAttrDescInt(const QexUloKeyString& table,
                                                         const QexPLMAttrDesc& column,
                                                         RelationalOperator::Op op,
                                                         CaseSensitivity::eProp caseSensitivity)
    : _table(table), _column(column), _op(op), _caseSensitivity(caseSensitivity) {}
