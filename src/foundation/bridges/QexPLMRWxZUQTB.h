#pragma once
// The read and write tools of server queries, from the entry "GetPLMRWxZUQBuilderTools" of the
// query-language implementation library.
#include <havrel/HavrelApi.h>

class QexIPLMRWxZUQ;

class HAVREL_API QexPLMRWxZUQTB {
public:
    QexPLMRWxZUQTB() = delete;

    // The tools, looked up until the entry is found and then kept for the process. While the library or the
    // entry is missing, or when the entry gave none: a failed check, and tools whose every operation reports
    // a failed check and gives E_FAIL.
    static QexIPLMRWxZUQ& GetToolsFactory();
};
