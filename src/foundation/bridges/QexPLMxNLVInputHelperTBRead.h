#pragma once
// Versioning read-request builders, made by the factory of the entry
// "GetPLMxNLVInputHelperBuilderToolsRead" of the query-language implementation library.
#include <havrel/HavrelApi.h>

class QexIPLMNLVInputHelperRead;
class QexUloKeyString;

class HAVREL_API QexPLMxNLVInputHelperTBRead {
public:
    QexPLMxNLVInputHelperTBRead() = delete;

    // A new builder for the request, owned by the caller. Each form looks the entry up once per process;
    // while there is no factory, every call reports a failed check and gives null.
    static QexIPLMNLVInputHelperRead* GetToolsFactory(const QexUloKeyString& iRequestKey);
    // A new builder copying the given one, owned by the caller.
    static QexIPLMNLVInputHelperRead* GetToolsFactory(QexIPLMNLVInputHelperRead* iModel);
};
