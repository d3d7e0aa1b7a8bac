#pragma once
// Factory of versioning read-request builders, from the client library entry
// "GetPLMxNLVInputHelperBuilderToolsRead". Each builder it gives belongs to the caller.
#include <havrel/HavrelApi.h>

class QexIPLMNLVInputHelperRead;
class QexUloKeyString;

class HAVREL_API QexIPLMNLVInputHelperFactoryRead {
public:
    static constexpr const char EntryName[] = "GetPLMxNLVInputHelperBuilderToolsRead";

    QexIPLMNLVInputHelperFactoryRead() = default;
    QexIPLMNLVInputHelperFactoryRead(const QexIPLMNLVInputHelperFactoryRead&) = default;
    // 0
    virtual QexIPLMNLVInputHelperRead* CopyHelper(QexIPLMNLVInputHelperRead* iModel) = 0;
    // 1
    virtual QexIPLMNLVInputHelperRead* CreateHelper(const QexUloKeyString& iRequestKey) = 0;

protected:
    // Never deleted through this class: its owner keeps it for the process.
    ~QexIPLMNLVInputHelperFactoryRead() = default;
};
