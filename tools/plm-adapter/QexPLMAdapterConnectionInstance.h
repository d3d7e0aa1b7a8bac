#pragma once
// A connection instance of the stand-in adapter: one repository, a connected state and the connection
// parameters it keeps; also its content-management instance. State is read and changed from any
// thread: guarded by its mutex.
#include <mutex>
#include <optional>
#include <string>

#include <havrel/QexIPLMCompConnectionInstanceNotImpl.h>
#include <havrel/QexIPLMCompContentMngtInstanceNotImpl.h>
#include <havrel/QexPLMConnectionParameters.h>
#include <qex/QexPLMAdapterPart.h>
#include <qex/QexPLMAdapterTesting.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexUloSR.h>

class QexPLMAdapterConnectionInstance : public QexIPLMCompConnectionInstanceNotImpl {
public:
    QexPLMAdapterConnectionInstance(int number, const QexPLMAdapterTesting::Connection& connection);

    const QexPLMRepositoryName& Repository() const { return _repository; }
    bool Connected() const;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    HRESULT GetType(QexPLMRepositoryName* oRepository) override;
    HRESULT GetConnectionParameters(QexPLMConnectionParameters** oParameters) override;
    HRESULT Connect(QexPLMConnectionParameters* iParameters) override;
    HRESULT IsConnected() override;
    HRESULT Validate() override;
    HRESULT Disconnect() override;
    HRESULT GetIdentifier(QexBinary** oIdentifier) override;
    HRESULT IsReady() override;

private:
    // Records the call and gives the answer injected for it, if any.
    std::optional<HRESULT> Called(const char* operation) const;

    const std::string _name; // "Instance#<n>"
    const QexPLMRepositoryName _repository;
    mutable std::mutex _mutex;
    bool _connected;
    QexUloSR<QexPLMConnectionParameters> _parameters;
    class Content : public QexPLMAdapterPart<QexIPLMCompContentMngtInstanceNotImpl> {
    public:
        Content(QexPLMAdapterConnectionInstance& owner) : QexPLMAdapterPart(owner), _instance(owner) {}
        HRESULT GetResolutionKey(QexPLMResolutionKey& ioKey) override;

    private:
        QexPLMAdapterConnectionInstance& _instance;
    };

    const std::string _identifier;
    const bool _ready;
    const QexPLMAdapterTesting::ResolutionKey _resolutionKey;
    Content _content{*this};
};
