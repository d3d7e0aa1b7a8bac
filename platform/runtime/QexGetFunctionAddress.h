#pragma once
// Entry points of implementation libraries, looked up by logical library name and entry name.
// The answer is never null: a process-lifetime cell, one per (library, entry), whose first word is
// the function's address, or null when the library or the entry cannot be found. Each call looks
// again (a library may appear, a test may register an entry) and updates the cell.
// Look-up order: the in-process registry (QexFunctionRegistry), then "lib<name>.so" loaded from the
// configured library directory (QexFunctionRegistry::SetLibraryDirectory, else the variable
// QEX_LIBRARY_DIR, else the directory of libQexPlatform.so) with RTLD_NOW | RTLD_LOCAL, then dlsym.
// Code is loaded only from that directory, which must be absolute: never from the current directory,
// the loader's search path or a caller-given path. A library name that is empty or holds "/", "\" or
// "..", and a relative directory, are refused (abnormal-end log message, null answer). Libraries
// stay loaded. A library that does not load and an entry it lacks are written, with the loader's reason,
// to the trace channel "QexGetFunctionAddress". The last four arguments are not interpreted. Safe from any
// thread.
struct QexFunctionCell {
    void* function;
};

QexFunctionCell* QexGetFunctionAddress(const char* libraryName, const char* entryName, int a = 0, int b = -1,
                                       int c = 1, int d = 0);

// A function known by name (QexFunctionRegistry::RegisterFunction), or null when the name is unknown or
// was registered with another type name: the type name says how the caller will call it.
void* QexSysFuncGetFunction(const char* functionName, const char* functionTypeName);

// An entry point of an infrastructure library given by number, looked up as QexGetFunctionAddress
// does. Numbers name fixed logical libraries: 9 is "QexPLMInfraDumpTools". An unknown number gives a
// cell whose word is null.
QexFunctionCell* QexPLMInfraGetFunctionAddress(int libraryNumber, const char* entryName);
