#pragma once
// The connect step shared by the requests posted to the server: the provider connection's private
// connect, whose result is the request's connect result.
#include <havrel/HavrelApi.h>
#include <havrel/QexIPLMProviderConnection.h>
#include <qex/QexHResult.h>

class HAVREL_API QexAsyncXZUQProviderConnect {
public:
    // E_FAIL without a connection or when it offers no private connect.
    static HRESULT Connect(QexIPLMProviderConnection* iConnection);
};
