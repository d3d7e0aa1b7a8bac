#pragma once
// Entry point looked up by name by other libraries: creates the filter-configuration factory component.
#include <qex/QexHResult.h>

#include <havrel/HavrelApi.h>

// Asks the component runtime for a new "QexCfgFilterFactory" as a QexIPLMFilterConfigFactory (one
// reference in *oFactory) and returns the runtime's result unchanged; E_INVALIDARG for a null oFactory.
HAVREL_EXTERN_C HRESULT GetFilterConfigFactory(void** oFactory);
