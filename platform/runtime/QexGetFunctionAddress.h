#pragma once
#include <string>

// Entry points of implementation libraries, looked up by logical library name and entry name.
// The answer is never null: a process-lifetime cell, one per (library, entry), whose first word is
// the function's address, or null when the library or the entry cannot be found. Each call looks
// again (a library may appear, a test may register an entry) and updates the cell.
// Look-up order: the resolver the process set (QexSetFunctionResolver), then "lib<name>.so" loaded from
// the library directory (the resolver's, else the variable QEX_LIBRARY_DIR, else the directory of
// libQexPlatform.so) with RTLD_NOW | RTLD_LOCAL, then dlsym.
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

// A function known by name to the resolver, or null when the name is unknown or was made known with
// another type name: the type name says how the caller will call it.
void* QexSysFuncGetFunction(const char* functionName, const char* functionTypeName);

// An entry point of an infrastructure library given by number, looked up as QexGetFunctionAddress
// does. Numbers name fixed logical libraries: 9 is "QexPLMInfraDumpTools". An unknown number gives a
// cell whose word is null.
QexFunctionCell* QexPLMInfraGetFunctionAddress(int libraryNumber, const char* entryName);

// The directory libraries are loaded from now.
std::string QexFunctionLibraryDirectory();

// In-process answers consulted before any library is loaded. Called outside the look-up's lock, from
// any thread.
class QexFunctionResolver {
public:
    virtual ~QexFunctionResolver() = default;
    // Asked first by each QexGetFunctionAddress call: true with the answer to give (null: not found)
    // instead of the libraries'.
    virtual bool Entry(const char* iLibraryName, const char* iEntryName, void*& oFunction) = 0;
    // True with the directory to load libraries from instead of the default.
    virtual bool LibraryDirectory(std::string& oDirectory) = 0;
    // What QexSysFuncGetFunction answers (null: unknown).
    virtual void* Function(const char* iFunctionName, const char* iFunctionTypeName) = 0;
};
// The resolver for the rest of the process (null: none); it must live as long.
void QexSetFunctionResolver(QexFunctionResolver* resolver);
