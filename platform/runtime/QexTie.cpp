/*
 * Binds a forwarding TIE object to its implementation and keeps their reference counts in step.
 * Tie_Construct comes first, because it fills the state that the QexTie functions work from.
 * ToCreateBOA needs no such state, as it hands out the implementation itself.
 */
#include <qex/QexTie.h>

#include <qex/QexCheck.h>

void Tie_Construct(QexBaseUnknown* tie, QexTieState& state, const QexMetaClass* tieMeta, QexBaseUnknown* impl,
                   const char* implementationName, ENUMTypeOfClass implementationKind, QexBaseUnknown**,
                   QexNoObjectFunction, QexBaseUnknown* second) {
    QEX_CHECK(tie && tieMeta && impl);
    state.tieMeta = tieMeta;
    state.implementation = impl;
    state.implementationName = implementationName;
    state.implementationKind = implementationKind;
    state.second = second;
    // The creator's reference on the new TIE is also one on the implementation.
    if (impl)
        impl->AddRef();
}

HRESULT QexTieQueryInterface(QexBaseUnknown* tie, const QexTieState& state, const GUID& iid, void** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (!tie)
        return E_POINTER;
    // Answered here, because the implementation would not give out this TIE. The reference is
    // taken through the TIE's own AddRef, which a generated class routes to QexTieAddRef.
    if (state.tieMeta && iid == state.tieMeta->ClassId()) {
        tie->AddRef();
        *out = static_cast<IUnknown*>(tie);
        return S_OK;
    }
    if (!state.implementation)
        return E_NOINTERFACE;
    return state.implementation->QueryInterface(iid, out);
}

unsigned long QexTieAddRef(QexBaseUnknown* tie, const QexTieState& state) {
    // The qualified call reaches the base count directly; a plain one would enter the TIE's
    // override and come back here without end.
    const unsigned long own = tie->QexBaseUnknown::AddRef();
    return state.implementation ? state.implementation->AddRef() : own;
}

unsigned long QexTieRelease(QexBaseUnknown* tie, QexTieState& state) {
    // Read before the TIE may free itself (and its state) below.
    QexBaseUnknown* impl = state.implementation;
    const unsigned long own = tie->QexBaseUnknown::Release();
    return impl ? impl->Release() : own;
}

IUnknown* ToCreateBOA(QexBaseUnknown* impl, QexBaseUnknown*, const QexMetaClass*, const GUID&,
                      QexNoObjectFunction) {
    if (!impl)
        return nullptr;
    impl->AddRef();
    return impl;
}
