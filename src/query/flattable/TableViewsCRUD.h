#pragma once
// The views of a flat table. eView is read-only: rows to write and concurrent-engineering columns use
// eNone, eMaster and eDetail only.
#include <cstdint>

class TableViewsCRUD {
public:
    enum eProp : std::int32_t { eNone = 0, eMaster = 1, eDetail = 2, eView = 3 };
};
