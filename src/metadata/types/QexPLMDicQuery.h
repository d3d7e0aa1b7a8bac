#pragma once
// Asks a dictionary object for one of its interfaces, into a smart pointer (empty when it has none).
#include <qex/HQMIDicVar.h>
#include <qex/QexBaseUnknown.h>

template <class I> HRESULT QexPLMDicQuery(QexBaseUnknown* object, HQMIDicVar<I>& out) {
    out.Reset();
    if (!object)
        return E_INVALIDARG;
    I* found = nullptr;
    const HRESULT hr = object->QueryInterface(I::InterfaceId(), reinterpret_cast<void**>(&found));
    out.Attach(SUCCEEDED(hr) ? found : nullptr);
    return out.IsEmpty() && SUCCEEDED(hr) ? E_NOINTERFACE : hr;
}
