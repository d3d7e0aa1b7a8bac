#pragma once
// An engine HTTP request bound to the "Dovrane" service: the engine asks it to connect before every post.
#include <qex/QexAsyncHttpRequest.h>

#include <havrel/HavrelApi.h>

class HAVREL_API QexAsyncHttpOnDovraneRequest : public QexAsyncHttpRequest {
public:
    // The engine request keeps the parameters' extension types.
    explicit QexAsyncHttpOnDovraneRequest(const Params& iParams) : QexAsyncHttpRequest(iParams) {}

    // The name of the connection to connect through (empty: the default one).
    const QexString& GetConnectionName() const { return _connectionName; }
    void SetConnectionName(const QexString& iName) { _connectionName = iName; }

    HRESULT Connect() override;
    bool ConnectIfNecessary() override { return true; }
    // The authentication type is the service's own: a change is refused (failed check).
    void SetAuthenticationType(KBZSysIsTimeoutService iType) override;
    KBZSysIsTimeoutService GetAuthenticationType() override { return KBZSysIsTimeoutService_No; }

protected:
    ~QexAsyncHttpOnDovraneRequest() override = default;

private:
    QexString _connectionName;
};
