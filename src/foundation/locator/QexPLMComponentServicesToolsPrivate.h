#pragma once
// The object through which the component runtime reaches the adapter's callback manager and
// publisher. One per process, built on the first GetIvdComponentServicesBuilderTools call and kept
// until unload.
#include <havrel/HavrelApi.h>
#include <qex/QexIIvdComponentServices.h>

class QexPLMComponentServicesToolsPrivate : public QexIIvdComponentServices {
public:
    HRESULT GetAdapterCallBackMgr(QexIPLMCompCallbackMgr** oMgr) override;
    HRESULT GetAdapterCallBackPublisher(QexIPLMCompCallbackPublisher** oPublisher) override;
};

// Stores the address of the single tools object (as its QexIIvdComponentServices) into *oTools.
HAVREL_EXTERN_C void GetIvdComponentServicesBuilderTools(void** oTools);
