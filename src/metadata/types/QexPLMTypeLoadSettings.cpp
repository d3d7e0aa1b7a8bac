/*
 * Turns each switch on by the mere presence of its environment variable, whatever its value, and
 * answers later calls from the stored booleans.
 */
#include <havrel/QexPLMTypeLoadSettings.h>

#include <qex/QexEnv.h>

namespace {

// Read during the library's static initialisation.
const bool s_disableTiechain = QexGetEnv("Disable_Tiechain") != nullptr;
const bool s_noTriplette = QexGetEnv("PLM_NOTRIPLETTE") != nullptr;

} // namespace

bool QexPLMTypeLoadSettings::DisableTiechain() {
    return s_disableTiechain;
}

bool QexPLMTypeLoadSettings::NoTriplette() {
    return s_noTriplette;
}
