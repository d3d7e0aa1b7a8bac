/*
 * Forwards the component runtime's requests for the adapter's callback manager and publisher to
 * QexPLMPrivateComponentServices, through one stateless object.
 */
#include <havrel/QexPLMComponentServicesToolsPrivate.h>

#include <havrel/QexPLMPrivateComponentServices.h>

HRESULT QexPLMComponentServicesToolsPrivate::GetAdapterCallBackMgr(QexIPLMCompCallbackMgr** oMgr) {
    return QexPLMPrivateComponentServices::GetAdapterCallBackMgr(oMgr);
}

HRESULT
QexPLMComponentServicesToolsPrivate::GetAdapterCallBackPublisher(QexIPLMCompCallbackPublisher** oPublisher) {
    return QexPLMPrivateComponentServices::GetAdapterCallBackPublisher(oPublisher);
}

void GetIvdComponentServicesBuilderTools(void** oTools) {
    // Built once under the thread-safe initialisation of local statics.
    static QexPLMComponentServicesToolsPrivate tools;
    // A null oTools is accepted, though the object is still built. The cast fixes which base
    // address goes through the untyped pointer.
    if (oTools)
        *oTools = static_cast<QexIIvdComponentServices*>(&tools);
}
