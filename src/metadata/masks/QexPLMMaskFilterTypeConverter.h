#pragma once
// Filter-type categories (a bit set) to mask numbers.
#include <havrel/HavrelApi.h>

class HAVREL_API QexPLMMaskFilterTypeConverter {
public:
    // Category bits 1, 2, 4, 8, 16 and 256 give the mask bits 1 (WRITE), 2 (QUERY), 8 (READ), 16
    // (CREATE), 4 (EZQUERY) and 32 (READ); other bits are ignored.
    static short ConvertCategoryToMask(int category);
};
