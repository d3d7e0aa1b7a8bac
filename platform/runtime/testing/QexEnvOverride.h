#pragma once
// Test override of the environment: entries that QexGetEnv consults before the real environment.
// An override applies only before the first read of its variable; Set and Unset answer false (and
// change nothing) once the variable has been read in this process.
namespace QexEnvOverride {

bool Set(const char* name, const char* value);
// Makes the variable absent even when the real environment defines it.
bool Unset(const char* name);
// True once QexGetEnv or QexGetEnvValue has read the variable.
bool WasRead(const char* name);

} // namespace QexEnvOverride
