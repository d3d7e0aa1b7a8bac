/*
 * Forwards to the preset layer of QexEnv; Unset is a preset whose value is null.
 */
#include <qex/QexEnv.h>
#include <qex/QexEnvOverride.h>

namespace QexEnvOverride {

bool Set(const char* name, const char* value) {
    return QexPresetEnv(name, value);
}

bool Unset(const char* name) {
    return QexPresetEnv(name, nullptr);
}

bool WasRead(const char* name) {
    return QexEnvWasRead(name);
}

} // namespace QexEnvOverride
