/*
 * Translates bit by bit through a table, because the two numberings differ: category 20 (4 and 16)
 * gives mask 8 | 4 = 12, and 0 gives 0.
 */
#include <havrel/QexPLMMaskFilterTypeConverter.h>

short QexPLMMaskFilterTypeConverter::ConvertCategoryToMask(int category) {
    struct Bit {
        int category;
        short mask;
    };
    constexpr Bit kBits[] = {{1, 1}, {2, 2}, {4, 8}, {8, 16}, {16, 4}, {256, 32}};
    short mask = 0;
    for (const Bit& bit : kBits)
        if (category & bit.category)
            mask = static_cast<short>(mask | bit.mask);
    return mask;
}
