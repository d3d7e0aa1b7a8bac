#pragma once
// Exit callbacks: each is called once at process exit with the process's exit code. They run in
// reverse order of registration, from an atexit hook of the runtime (installed at the first
// registration). The exit code is known only when the process ends through QexExit; otherwise
// callbacks get 0. A run takes the callbacks out of the registry before calling them, so each runs once.
// One exit run at a time: a callback that calls QexExit lets the callbacks still due run, and the process
// ends with the first exit's code; another thread calling QexExit meanwhile waits for the process to end.
// What a callback throws is caught and written to the abnormal-end log. Once the process exit has begun a
// registration is refused (failed check, E_FAIL); one made during a test's manual run is kept for the
// next run. Safe from any thread.
#include <qex/QexHResult.h>

using QexExitCallback = int (*)(int exitCode);
using QexExitCallbackHandle = int;

// argument is not interpreted. handle (may be null) receives an identifier of the entry
// (never 0; 0 on failure). A null callback: E_INVALIDARG; once the process exit has begun: E_FAIL.
HRESULT QexRegisterExitCallback(QexExitCallback callback, int argument, QexExitCallbackHandle* handle);
// E_FAIL when no registered callback has the handle (already run or unregistered).
HRESULT QexUnregisterExitCallback(QexExitCallbackHandle handle);
// S_OK and the code while the process ends through QexExit, else E_FAIL and -1.
HRESULT QexGetExitCode(int& code);
// Ends the process with the code, running the exit callbacks first (also when the automatic run is
// switched off).
[[noreturn]] void QexExit(int code);

// The run at exit, on by default; off, the atexit hook calls nothing (QexExit still runs them).
void QexSetExitCallbacksAutomatic(bool on);
// Runs (and forgets) every registered callback with the code, in reverse order of registration,
// without ending the process. Gives the number of callbacks run.
int QexRunExitCallbacks(int exitCode);
// Callbacks registered and not yet run.
int QexExitCallbackCount();
