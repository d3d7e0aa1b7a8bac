#pragma once
// How a flat-table filter compares texts. Stored and handed back only: the where-clause writer, loaded
// at run time, gives the codes their meaning.
#include <cstdint>

class CaseSensitivity {
public:
    enum eProp : std::int32_t { eCaseSensitive = 0, eCaseInsensitive = 1, eDefault = 2 };
};
