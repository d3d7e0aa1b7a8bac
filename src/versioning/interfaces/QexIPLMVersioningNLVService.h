#pragma once
// The versioning service of a client library: sends the versioning web-service requests that the
// library describes by option objects. Made by QexIPLMVersioningNLVServiceFactory; the caller deletes it.
#include <qex/QexHResult.h>

#include <havrel/HavrelApi.h>

class QexUloJsonObject;

class HAVREL_API QexIPLMVersioningNLVService {
public:
    QexIPLMVersioningNLVService() = default;
    QexIPLMVersioningNLVService(const QexIPLMVersioningNLVService&) = default;
    // 0
    virtual ~QexIPLMVersioningNLVService();
    // 1
    virtual HRESULT ReadGraph(const QexUloJsonObject& iOptions, QexUloJsonObject& oAnswer) = 0;
    // 2
    virtual HRESULT ReadVersions(const QexUloJsonObject& iOptions, QexUloJsonObject& oAnswer) = 0;
    // 3
    virtual HRESULT ReadIntents(const QexUloJsonObject& iOptions, QexUloJsonObject& oAnswer) = 0;
    // 4
    virtual HRESULT WriteVersion(const QexUloJsonObject& iOptions, QexUloJsonObject& oAnswer) = 0;
    // 5
    virtual HRESULT WriteIntent(const QexUloJsonObject& iOptions, QexUloJsonObject& oAnswer) = 0;
    // 6
    virtual HRESULT WriteBranch(const QexUloJsonObject& iOptions, QexUloJsonObject& oAnswer) = 0;
    // 7
    virtual HRESULT DeleteVersion(const QexUloJsonObject& iOptions, QexUloJsonObject& oAnswer) = 0;
};
