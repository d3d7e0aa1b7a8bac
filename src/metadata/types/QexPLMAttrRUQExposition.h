#pragma once
// How a type or attribute is exposed to queries, as the dictionary gives it (0, 1 or 2).
enum QexPLMAttrRUQExposition : int {
    QexPLMAttrRUQExposition_0 = 0,
    QexPLMAttrRUQExposition_1 = 1,
    QexPLMAttrRUQExposition_2 = 2,
};
