#pragma once
// The type of an attribute's value as callers see it. The codes are part of the interfaces
// (stored, compared and passed to providers), so they never change.
#include <cstdint>

enum AttrTypes : std::int32_t {
    AttrTypes_String = 0,
    AttrTypes_Integer = 1,
    AttrTypes_Binary = 2,
    AttrTypes_Double = 3,
    AttrTypes_Date = 4,
    AttrTypes_Boolean = 5,
    AttrTypes_Enum = 8,
    AttrTypes_None = 20,
};
