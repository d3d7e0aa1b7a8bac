#pragma once
// Severity of a PLM error. 0 stands for no severity.
#include <cstdint>

enum QexPLMSeverity : std::int32_t {
    QexPLMSeverity_Undefined = 0,
    QexPLMSeverity_Warning = 1,
    QexPLMSeverity_Limited = 2,
    QexPLMSeverity_Fatal = 3,
};
