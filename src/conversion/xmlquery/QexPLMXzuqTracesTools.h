#pragma once
// XML trace records of the server-query layer (topic "XZUQ", component "ADP"). Static only.
#include <havrel/HavrelApi.h>

class HAVREL_API QexPLMXzuqTracesTools {
public:
    QexPLMXzuqTracesTools() = delete;

    // One "Info" record naming the repositories of the connected providers, joined by ", "; nothing
    // while XML traces are off.
    static void DumpConnectedProviders();
};
