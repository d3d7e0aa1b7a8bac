#pragma once
// The provider connection through which server queries are posted, and the hand-over of a connected
// provider's server address and session cookie to the platform's asynchronous layer. No state.
#include <havrel/HavrelApi.h>
#include <havrel/QexIPLMCompConnectionInstance.h>
#include <havrel/QexIPLMProviderConnection.h>
#include <qex/QexHResult.h>
#include <qex/QexUloSR.h>

class HAVREL_API QexAsyncXZUQUtils {
public:
    // The connection of the first connected "PLM1", then "PLMxT", instance; when none is connected, that
    // of the only instance, when it is a ready "PLM1" one. Null when there is none.
    static QexUloSR<QexIPLMProviderConnection> GetCurrentProviderConnection();
    // Hands the instance's identifier, repository, server address and cookie to the asynchronous layer
    // and gives its answer; a failed connection-parameter read is returned and nothing is handed over.
    static HRESULT UpdateConnectionParameters(QexIPLMCompConnectionInstance* instance);
    // The same for the one connected instance; E_FAIL when none or several are connected, or when the
    // adapter's services cannot be had.
    static HRESULT UpdateConnectionParameters();
};
