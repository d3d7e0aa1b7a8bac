#pragma once
// The basic-attributes tools, from the entry "CreateQexPLMxBasicAttributes" of the query-language
// implementation library.
#include <havrel/HavrelApi.h>

class QexIPLMBasicAttributes;

class HAVREL_API QexPLMxDicCstDefTB {
public:
    QexPLMxDicCstDefTB() = delete;

    // The tools, looked up until the entry is found and then kept for the process. While the library or the
    // entry is missing, or when the entry gave none: a failed check, and tools whose every operation
    // reports a failed check and answers no (false, E_FAIL).
    static QexIPLMBasicAttributes& GetToolsFactory();
};
