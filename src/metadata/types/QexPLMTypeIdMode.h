#pragma once
// How a type forms identifiers: restricted (the initial mode) refuses identifiers to base and
// abstract classes; no restriction does not.
enum QexPLMTypeIdMode : int {
    QexPLMTypeIdMode_NoRestriction = 0,
    QexPLMTypeIdMode_Restricted = 1,
};
