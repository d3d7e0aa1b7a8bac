#pragma once
// Environment switches of the type, read once at load: "Disable_Tiechain" (compare the
// implementation objects behind dictionary objects) and "PLM_NOTRIPLETTE" (short identifiers only).
class QexPLMTypeLoadSettings {
public:
    static bool DisableTiechain();
    static bool NoTriplette();
};
