#pragma once
// Factory of versioning write-request builders, from the client library entry
// "GetPLMxNLVInputHelperBuilderToolsWrite". Each builder it gives belongs to the caller.
#include <havrel/HavrelApi.h>

class QexIPLMNLVInputHelperWrite;
class QexUloKeyString;

class HAVREL_API QexIPLMNLVInputHelperFactoryWrite {
public:
    static constexpr const char EntryName[] = "GetPLMxNLVInputHelperBuilderToolsWrite";

    QexIPLMNLVInputHelperFactoryWrite() = default;
    QexIPLMNLVInputHelperFactoryWrite(const QexIPLMNLVInputHelperFactoryWrite&) = default;
    // 0
    virtual QexIPLMNLVInputHelperWrite* CreateHelper(const QexUloKeyString& iRequestKey) = 0;

protected:
    // Never deleted through this class: its owner keeps it for the process.
    ~QexIPLMNLVInputHelperFactoryWrite() = default;
};
