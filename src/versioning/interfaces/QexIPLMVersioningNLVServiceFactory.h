#pragma once
// Factory of the versioning service, from the client library entry
// "GetPLMVersioningNLVServiceBuilderToolsWrite".

#include <havrel/HavrelApi.h>

class QexIPLMVersioningNLVService;

class HAVREL_API QexIPLMVersioningNLVServiceFactory {
public:
    static constexpr const char EntryName[] = "GetPLMVersioningNLVServiceBuilderToolsWrite";

    QexIPLMVersioningNLVServiceFactory() = default;
    QexIPLMVersioningNLVServiceFactory(const QexIPLMVersioningNLVServiceFactory&) = default;
    // 0
    virtual QexIPLMVersioningNLVService* GetService() = 0;

protected:
    // Never deleted through this class: its owner keeps it for the process.
    ~QexIPLMVersioningNLVServiceFactory() = default;
};
