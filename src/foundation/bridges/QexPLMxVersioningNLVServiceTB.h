#pragma once
// The versioning service, made by the factory of the entry "GetPLMVersioningNLVServiceBuilderToolsWrite"
// of the query-language implementation library.
#include <havrel/HavrelApi.h>

class QexIPLMVersioningNLVService;

class HAVREL_API QexPLMxVersioningNLVServiceTB {
public:
    QexPLMxVersioningNLVServiceTB() = delete;

    // The service, owned by the caller. The entry is looked up once per process; while there is no
    // factory, every call reports a failed check and gives null.
    static QexIPLMVersioningNLVService* GetToolsFactory();
};
