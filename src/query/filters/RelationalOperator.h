#pragma once
// The relational operators of attribute conditions and their texts; 0 is no operator.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>

namespace RelationalOperator {

enum Op : std::int32_t {
    NoOp = 0,
    LIKE = 1,
    NOT_LIKE = 2,
    GT = 3,
    GE = 4,
    LT = 5,
    LE = 6,
    EQ = 7,
    NOT_EQ = 8,
    IN = 9,
    CONTAINS_ONEOF = 10,
    BETWEEN = 11,
    NOT_BETWEEN = 12,
    NOT_CONTAINS_ONEOF = 13,
    IS_NULL = 14,
    NOT_NULL = 15,
};

// The code of an operator text (exact, case-sensitive); an unknown or null text, or "NULL"/"NOT_NULL"
// while PLM_FORGET_OPERATOR_NULL_NOT_NULL is set, gives 0 and E_INVALIDOPERATOR.
HAVREL_API HRESULT FromString(const char* iText, Op& oOp);
// The canonical text, or "??".
HAVREL_API const char* ToString(Op iOp);

} // namespace RelationalOperator
