#pragma once
// Sends one HTTP request and gives its response.
#include <qex/QexHResult.h>
#include <qex/QexUloSharable.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexUloHttpRequest.h>
#include <havrel/QexUloHttpResponse.h>

class HAVREL_API QexUloHttpClient : public QexUloSharable {
public:
    // On S_OK, a new response with one reference for the caller.
    virtual HRESULT Execute(QexUloHttpRequest& iRequest, QexUloHttpResponse*& oResponse) = 0;

protected:
    QexUloHttpClient() = default;
    ~QexUloHttpClient() override = default;
};
