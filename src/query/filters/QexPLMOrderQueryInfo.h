#pragma once
// The order in which the query-information kinds are processed.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <qex/QexUloArray.h>

class HAVREL_API QexPLMOrderQueryInfo {
public:
    // 0, 4, 3, 1, 2 (a copy).
    static QexUloArray<std::int32_t> Get();
};
