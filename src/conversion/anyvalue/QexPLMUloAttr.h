#pragma once
// The kind of PLM value an any-value holds. Codes 0 to 5 equal the AttrTypes codes; 6 stands
// for AttrTypes_None; 7 to 10 have no attribute type.
#include <cstdint>

enum QexPLMUloAttr : std::int32_t {
    QexPLMUloAttr_String = 0,
    QexPLMUloAttr_Integer = 1,
    QexPLMUloAttr_Binary = 2,
    QexPLMUloAttr_Double = 3,
    QexPLMUloAttr_Date = 4,
    QexPLMUloAttr_Boolean = 5,
    QexPLMUloAttr_None = 6,
    QexPLMUloAttr_PLMID = 7,
    QexPLMUloAttr_TypeId = 8,
    QexPLMUloAttr_Unknown = 9,
    QexPLMUloAttr_Enum = 10,
};
