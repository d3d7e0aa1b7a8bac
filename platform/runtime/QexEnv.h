#pragma once
// Environment access. A variable is present when it is defined, even with an empty value. Each
// variable is read once per process: the first read fixes its value (and the returned pointer) for
// the rest of the process. Safe to call during static initialisation and from any thread.

// The variable's text, or null when absent.
const char* QexGetEnv(const char* name);
// Non-zero when the variable is present, 0 when absent (the value itself is not fetched).
int QexGetEnvValue(const char* name);

// Fixes the value the variable will be read with (null: absent, whatever the real environment says),
// ahead of its first read. False, and nothing changed, for an empty name or once the variable was read.
bool QexPresetEnv(const char* name, const char* value);
// True once QexGetEnv or QexGetEnvValue has read the variable.
bool QexEnvWasRead(const char* name);
