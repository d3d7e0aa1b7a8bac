#pragma once
// Entry points of implementation libraries, looked up by logical library name and entry name.
// The answer is a process-lifetime cell whose first word is the function's address, or null when the
// library or the entry cannot be found. Libraries are loaded only from the configured library
// directory (the variable QEX_LIBRARY_DIR, else the directory of libQexPlatform.so), as
// "lib<name>.so"; a name holding a path separator or ".." is refused. Libraries stay loaded.
struct QexFunctionCell {
    void* function;
};

QexFunctionCell* QexGetFunctionAddress(const char* libraryName, const char* entryName, int a = 0, int b = -1,
                                       int c = 1, int d = 0);
