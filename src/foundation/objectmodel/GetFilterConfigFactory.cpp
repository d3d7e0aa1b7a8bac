#include <havrel/GetFilterConfigFactory.h>

#include <qex/QexInstantiateComponent.h>

#include <havrel/QexIPLMFilterConfigFactory.h>

HRESULT GetFilterConfigFactory(void** oFactory) {
    // The runtime would write through a null pointer.
    if (!oFactory)
        return E_INVALIDARG;
    return QexInstantiateComponent("QexCfgFilterFactory", IID_QexIPLMFilterConfigFactory, oFactory);
}
