#pragma once
// In-process entries consulted before any library is loaded, functions known by name, the library
// directory, and look-up counts.
#include <string>

namespace QexFunctionRegistry {

void Register(const char* libraryName, const char* entryName, void* function);
// Makes the entry answer "not found" whatever the libraries hold.
void Hide(const char* libraryName, const char* entryName);
// Forgets a registration or a hiding.
void Remove(const char* libraryName, const char* entryName);
// Makes QexSysFuncGetFunction find the function under its name and type name (null forgets the name).
void RegisterFunction(const char* functionName, const char* functionTypeName, void* function);
// An empty directory goes back to the default (QEX_LIBRARY_DIR, else the directory of libQexPlatform.so).
void SetLibraryDirectory(const std::string& directory);
// The directory libraries are loaded from now.
std::string LibraryDirectory();
// Number of QexGetFunctionAddress calls for the pair since the last ResetCounts.
int LookupCount(const char* libraryName, const char* entryName);
void ResetCounts();

} // namespace QexFunctionRegistry
