#pragma once
// The adapter component's callback manager and callback publisher, both reached through its
// connection service.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>

class QexIPLMCompCallbackMgr;
class QexIPLMCompCallbackPublisher;

class HAVREL_API QexPLMPrivateComponentServices {
public:
    QexPLMPrivateComponentServices() = delete;

    // The output must be null on entry (else E_INVALIDARG). The code of the first step that fails;
    // S_OK with a null output when there is no connection service.
    static HRESULT GetAdapterCallBackMgr(QexIPLMCompCallbackMgr** oMgr);
    static HRESULT GetAdapterCallBackPublisher(QexIPLMCompCallbackPublisher** oPublisher);
    // The interface with one reference, or null.
    static QexIPLMCompCallbackMgr* GetAdapterCallBackMgr();
    static QexIPLMCompCallbackPublisher* GetAdapterCallBackPublisher();
};
