#pragma once
// How a flat-table filter node combines its elements. Stored and handed back only: the where-clause
// writer, loaded at run time, gives the codes their meaning.
#include <cstdint>

class ConditionalOperator {
public:
    enum eProp : std::int32_t { eNone = 0, eNot = 1, eOr = 2, eAnd = 3 };
};
