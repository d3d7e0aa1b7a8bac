#pragma once
// TIE and BOA bindings. A TIE object is a forwarding object: its table is the interface's, each
// operation forwards to the implementation object. Every reference on the TIE is also a reference on
// the implementation, so the implementation's count covers both; the TIE frees itself when its last
// reference goes. AddRef and Release of a TIE answer the implementation's new count (the shared one).
// A TIE class's destructor leaves the implementation alone: QexTieRelease releases it.
// A BOA binding hands out the implementation object itself as the interface.
#include <qex/QexBaseUnknown.h>
#include <qex/QexMetaClass.h>

using QexNoObjectFunction = QexBaseUnknown* (*)();

// What a TIE object keeps; generated TIE classes hold one and route their base operations through
// the QexTie* functions below.
struct QexTieState {
    const QexMetaClass* tieMeta = nullptr;
    QexBaseUnknown* implementation = nullptr;
    const char* implementationName = nullptr;
    ENUMTypeOfClass implementationKind = TypeOfClass_Implementation;
    QexBaseUnknown* second = nullptr;
};

// Completes a freshly allocated TIE object over impl (which must not be null: failed check). Takes one
// reference on impl for the TIE. The static slot and the no-object function are not used.
void Tie_Construct(QexBaseUnknown* tie, QexTieState& state, const QexMetaClass* tieMeta, QexBaseUnknown* impl,
                   const char* implementationName, ENUMTypeOfClass implementationKind,
                   QexBaseUnknown** staticSlot, QexNoObjectFunction noObject, QexBaseUnknown* second);

// Base operations of a TIE object. The TIE's own interface identifier gives the TIE itself; any
// other identifier is asked of the implementation.
HRESULT QexTieQueryInterface(QexBaseUnknown* tie, const QexTieState& state, const GUID& iid, void** out);
unsigned long QexTieAddRef(QexBaseUnknown* tie, const QexTieState& state);
unsigned long QexTieRelease(QexBaseUnknown* tie, QexTieState& state);

// The implementation object with one reference, as the interface (null for a null impl).
IUnknown* ToCreateBOA(QexBaseUnknown* impl, QexBaseUnknown* second, const QexMetaClass* implementationMeta,
                      const GUID& iid, QexNoObjectFunction noObject);
