#pragma once
namespace QexAppNameOverride {
// Replaces the application name for the rest of the process (null restores the real one). Names
// handed out before stay valid.
void Set(const char* name);
} // namespace QexAppNameOverride
