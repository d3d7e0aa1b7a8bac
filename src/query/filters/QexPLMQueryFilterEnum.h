#pragma once
// Vocabulary of query filters.
#include <cstdint>

class QexPLMQueryFilterEnum {
public:
    // The mode a statement creates its query filter in; 0 is the basic query.
    enum QueryMode : std::int32_t { BasicQuery = 0 };
};
