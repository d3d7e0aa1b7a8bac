#pragma once
// The PLM core type of a type: the core types themselves and the types deriving from them.
enum QexPLMCoreType : int {
    PLMCoreReference = 0,
    PLMCoreInstance = 1,
    PLMCoreRepReference = 2,
    PLMCoreRepInstance = 3,
    PLMConnection = 4,
    PLMPort = 5,
    PLMCoreTypeNone = 6,
};
