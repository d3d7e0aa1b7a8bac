#pragma once
// An engine HTTP request bound to the "VisuService" service: the engine asks it to connect before every post.
#include <qex/QexAsyncHttpRequest.h>

#include <havrel/HavrelApi.h>

class HAVREL_API QexAsyncHttpOnVisuServiceRequest : public QexAsyncHttpRequest {
public:
    // The engine request keeps the parameters' extension types.
    explicit QexAsyncHttpOnVisuServiceRequest(const Params& iParams) : QexAsyncHttpRequest(iParams) {}

    HRESULT Connect() override;
    bool ConnectIfNecessary() override { return true; }
    // The authentication type is the service's own: a change is refused (failed check).
    void SetAuthenticationType(KBZSysIsTimeoutService iType) override;
    KBZSysIsTimeoutService GetAuthenticationType() override { return KBZSysIsTimeoutService_Yes; }

protected:
    ~QexAsyncHttpOnVisuServiceRequest() override = default;
};
