#pragma once
// A service of the adapter component taken from one of the QexPLMComponentServices getters into a
// smart pointer, so that the reference the getter hands out is released on every path.
#include <qex/QexHResult.h>
#include <qex/QexUloSR.h>

// The getter's answer; oService holds what it gave, which may be nothing even on success.
template <class I> HRESULT QexPLMHoldService(HRESULT (*iGetter)(I**), QexUloSR<I>& oService) {
    I* service = nullptr;
    const HRESULT hr = iGetter(&service);
    oService.Attach(service);
    return hr;
}
