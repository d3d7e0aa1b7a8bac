#pragma once
// Test override of the environment: entries that QexGetEnv consults before the real environment.
// An override applies only before the first read of its variable; Set and Unset answer false (and
// change nothing) once the variable has been read in this process. A variable that a library reads
// during its static initialisation is read before any test code runs: give it in the real environment.
namespace QexEnvOverride {

// A null value makes the variable absent, as Unset does.
bool Set(const char* name, const char* value);
// Makes the variable absent even when the real environment defines it.
bool Unset(const char* name);
// True once QexGetEnv or QexGetEnvValue has read the variable.
bool WasRead(const char* name);

} // namespace QexEnvOverride
