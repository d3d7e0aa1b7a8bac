#pragma once
// In-process entries consulted before any library is loaded, the library directory, and look-up counts.
#include <string>

namespace QexFunctionRegistry {

void Register(const char* libraryName, const char* entryName, void* function);
// Makes the entry answer "not found" whatever the libraries hold.
void Hide(const char* libraryName, const char* entryName);
void Remove(const char* libraryName, const char* entryName);
void SetLibraryDirectory(const std::string& directory);
std::string LibraryDirectory();
int LookupCount(const char* libraryName, const char* entryName);
void ResetCounts();

} // namespace QexFunctionRegistry
