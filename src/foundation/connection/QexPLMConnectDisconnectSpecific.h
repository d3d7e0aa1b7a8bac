#pragma once
// Connects and disconnects a "PLM1" instance in one call.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>

class QexPLMConnectionParameters;

class HAVREL_API QexPLMConnectDisconnectSpecific {
public:
    QexPLMConnectDisconnectSpecific() = delete;

    // Creates a "PLM1" instance, connects it with the parameters, validates and disconnects it. The first
    // failure, else the result of the disconnection; S_OK when the service gives no instance.
    static HRESULT ConnectDisconnect(QexPLMConnectionParameters* iParameters);
};
