/*
 * Resolves entry points by name; an unresolved one comes back as null.
 */
#include <havrel/QexPLMxImplLibrary.h>

#include <qex/QexGetFunctionAddress.h>

void* QexPLMxImplLibrary::Lookup(const char* entryName) {
    const QexFunctionCell* cell = QexGetFunctionAddress(Name, entryName, 0, -1, 1, 0);
    return cell ? cell->function : nullptr;
}
