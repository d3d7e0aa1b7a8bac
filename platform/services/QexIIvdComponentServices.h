#pragma once
// What the runtime asks of the library that locates the adapter component's services: the adapter's
// callback manager and callback publisher. The library hands one object over through its exported
// GetIvdComponentServicesBuilderTools(void**); it lives until unload and is never deleted through
// this class.
#include <qex/QexHResult.h>

class QexIPLMCompCallbackMgr;
class QexIPLMCompCallbackPublisher;

class QexIIvdComponentServices {
public:
    // Each output receives the interface with one reference, or null.
    virtual HRESULT GetAdapterCallBackMgr(QexIPLMCompCallbackMgr** oMgr) = 0;
    virtual HRESULT GetAdapterCallBackPublisher(QexIPLMCompCallbackPublisher** oPublisher) = 0;

protected:
    QexIIvdComponentServices() = default;
    QexIIvdComponentServices(const QexIIvdComponentServices&) = default;
    QexIIvdComponentServices& operator=(const QexIIvdComponentServices&) = default;
    ~QexIIvdComponentServices() = default;
};
