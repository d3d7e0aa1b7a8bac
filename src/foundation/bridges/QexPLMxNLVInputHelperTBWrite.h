#pragma once
// Versioning write-request builders, made by the factory of the entry
// "GetPLMxNLVInputHelperBuilderToolsWrite" of the query-language implementation library.
#include <havrel/HavrelApi.h>

class QexIPLMNLVInputHelperWrite;
class QexUloKeyString;

class HAVREL_API QexPLMxNLVInputHelperTBWrite {
public:
    QexPLMxNLVInputHelperTBWrite() = delete;

    // A new builder for the request, owned by the caller. The entry is looked up once per process; while
    // there is no factory, every call reports a failed check and gives null.
    static QexIPLMNLVInputHelperWrite* GetToolsFactory(const QexUloKeyString& iRequestKey);
};
