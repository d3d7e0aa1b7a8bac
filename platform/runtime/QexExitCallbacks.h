#pragma once
// Exit callbacks: each is called once at process exit with the process's exit code. They run in
// reverse order of registration, from an atexit hook of the runtime. The exit code is known only
// when the process ends through QexExit; otherwise callbacks get 0.
#include <qex/QexHResult.h>

using QexExitCallback = int (*)(int exitCode);
using QexExitCallbackHandle = int;

// argument is stored, not interpreted. handle (may be null) receives an identifier of the entry.
HRESULT QexRegisterExitCallback(QexExitCallback callback, int argument, QexExitCallbackHandle* handle);
HRESULT QexUnregisterExitCallback(QexExitCallbackHandle handle);
// S_OK and the code while the process ends through QexExit, else E_FAIL and -1.
HRESULT QexGetExitCode(int& code);
// Ends the process with the code, running the exit callbacks first.
[[noreturn]] void QexExit(int code);
