#pragma once
// A provider of the stand-in adapter: its descriptor and, unless the description leaves it out, its
// provider connection with a connected state and connection parameters, and its metadata interface
// (the security-context switch and the mask build of a package, recorded, answering S_OK unless a
// result is injected).
#include <string>

#include <havrel/QexIPLMMetaDataNotImpl.h>
#include <havrel/QexIPLMProviderConnectionNotImpl.h>
#include <havrel/QexIPLMProviderDescNotImpl.h>
#include <havrel/QexPLMConnectionParameters.h>
#include <qex/QexPLMAdapterPart.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUloSR.h>

class QexPLMAdapterProvider : public QexIPLMProviderDescNotImpl {
public:
    QexPLMAdapterProvider(const QexPLMAdapterTesting::Connection& connection, bool hasConnection);

    const QexPLMRepositoryName& Repository() const { return _repository; }

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    HRESULT GetRepository(QexPLMRepositoryName& oRepository) override;
    HRESULT GetRepositoryName(QexPLMRepositoryName* oRepository) override;

private:
    class Connection : public QexPLMAdapterPart<QexIPLMProviderConnectionNotImpl> {
    public:
        Connection(QexPLMAdapterProvider& owner, const QexPLMAdapterTesting::Connection& connection);
        HRESULT GetConnectionParameters(QexPLMConnectionParameters** oParameters) override;
        HRESULT IsConnected() override;
        // Recorded as "Provider(<repository>).Connect"; S_OK unless a failure is injected.
        HRESULT Connect() override;

    private:
        const std::string _repository;
        const bool _connected;
        QexUloSR<QexPLMConnectionParameters> _parameters;
    };

    class MetaData : public QexPLMAdapterPart<QexIPLMMetaDataNotImpl> {
    public:
        explicit MetaData(QexPLMAdapterProvider& owner) : QexPLMAdapterPart(owner) {}
        HRESULT SwitchSecurityContext(QexPLMType* iType) override;
        HRESULT BuildMaskForPackage(const QexUnicodeString& iPackage) override;
        // The same domains as the metadata service's, loaded on demand.
        HRESULT GetDomain(const QexString& iPackage, QexPLMDomain** oDomain) override;

    private:
        std::string Name() const;
    };

    const QexPLMRepositoryName _repository;
    const bool _hasConnection;
    Connection _connection;
    MetaData _metaData{*this};
};
