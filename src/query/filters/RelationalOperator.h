#pragma once
// The relational operators of attribute conditions; 0 is no operator.
#include <cstdint>

class RelationalOperator {
public:
    enum Op : std::int32_t {
        NONE = 0,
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
};
