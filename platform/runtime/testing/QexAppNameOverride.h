#pragma once
namespace QexAppNameOverride {
// Replaces the application name for the rest of the process (null restores the real one).
void Set(const char* name);
}
